// The place a host draws the picture into and its scaler: made again only
// when the place changes, which is when the host must draw all of it.
#include <gtest/gtest.h>

#include "host/common/display_layout.h"
#include "host/common/picture_place.h"

namespace tolvar::testing {
namespace {

TEST(PicturePlace, IsNewOnlyWhenThePlaceChanges)
{
  PicturePlace place;
  const DisplayLayout window = LayoutForOutput(960, 720);
  EXPECT_TRUE(place.Fit(window));
  EXPECT_EQ(place.Scaler().Width(), 960);
  EXPECT_EQ(place.Scaler().Height(), 720);
  EXPECT_FALSE(place.Fit(window));
  // The same size of picture elsewhere in a wider output is another place.
  const DisplayLayout wider = LayoutForOutput(1200, 720);
  ASSERT_EQ(wider.Width, window.Width);
  EXPECT_TRUE(place.Fit(wider));
  EXPECT_EQ(place.Layout(), wider);
  const DisplayLayout stretched = LayoutForOutput(1200, 720, ScalingMode::Stretch);
  EXPECT_TRUE(place.Fit(stretched));
  EXPECT_EQ(place.Scaler().Width(), 1200);
  // A closed window forgets where it drew.
  place.Forget();
  EXPECT_TRUE(place.Fit(stretched));
}

TEST(PicturePlace, TheFirstPlaceIsNewEvenWhenItLooksLikeNone)
{
  PicturePlace place;
  EXPECT_TRUE(place.Fit(DisplayLayout{}));
  EXPECT_FALSE(place.Fit(DisplayLayout{}));
}

}  // namespace
}  // namespace tolvar::testing
