/*
 * Writes RGB and palette pictures as PNG files and reads them back through libpng, returning the
 * reason for a failure as text. The two writers share WritePng and the two readers share ReadPng;
 * each passes a lambda that sets the header, or vets the image and asks for conversions. An error
 * inside libpng reaches OnError, which keeps the message and jumps back to the helper's setjmp,
 * where the libpng structs are freed. Writing encodes into memory before touching the file;
 * reading streams from the open file.
 */
#include "imaging/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "files/native_files.h"
#include "files/whole_file.h"

namespace tolvar {

namespace {

// Closes the file on each way out of ReadPng, the early returns included; unique_ptr does not call
// it for a null pointer.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Handed to libpng by address, so it must outlive the png struct that reports into it.
struct PngError {
  std::string Message;
};

// libpng requires that an error handler never returns, hence the jump. The text is copied first
// because it may lie in a buffer on the stack that the jump abandons.
void OnError(png_structp png, png_const_charp message)
{
  static_cast<PngError*>(png_get_error_ptr(png))->Message = message;
  png_longjmp(png, 1);
}

// Passing no handler would let libpng print its warnings to standard error.
void OnWarning(png_structp, png_const_charp) {}

// Called many times for one picture; each piece goes on the end, so the vector holds the file's
// bytes in order.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes.insert(bytes.end(), data, data + length);
}

// Given in place of null, for which libpng would use its own flush and take the vector for a FILE.
void NothingToFlush(png_structp) {}

// Encodes rows of `bytesPerRow` with the header set up by `setup` and
// writes the file whole (files/whole_file.h), so that a full disk or a
// failure leaves no half picture behind.
template <class Setup>
std::string WritePng(const std::filesystem::path& path, int height, std::size_t bytesPerRow, const std::uint8_t* pixels,
                     Setup setup)
{
  PngError error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Null when either struct could not be made; the destroy call accepts a null png.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory writing " + path.string();
  }
  // Pointers into the caller's pixels, not copies: at 960 bytes a row, row 2 starts at byte 1920.
  // The const_cast only suits libpng's signature, as writing does not change the rows.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * bytesPerRow);
  }
  std::vector<std::uint8_t> encoded;
  // Zero on the first pass, nonzero when OnError jumps here. The rows and the encoded bytes are
  // declared above it, so the jump skips no destructor of theirs.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return path.string() + ": " + error.Message;
  }
  png_set_write_fn(png, &encoded, AppendToBytes, NothingToFlush);
  setup(png, info);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return WriteWholeFile(path, encoded);
}

}  // namespace

std::string WriteRgbPng(const std::filesystem::path& path, const RgbImage& image)
{
  return WritePng(path, image.Height, static_cast<std::size_t>(image.Width) * 3, image.Pixels.data(),
                  [&](png_structp png, png_infop info) {
                    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width),
                                 static_cast<png_uint_32>(image.Height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                  });
}

std::string WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image)
{
  // Kept outside the lambda, so that an error raised by libpng inside it does not jump over this
  // vector's destructor.
  std::vector<png_color> colours;
  for (const auto& c : image.Colours) colours.push_back({c[0], c[1], c[2]});
  return WritePng(path, image.Height, static_cast<std::size_t>(image.Width), image.Pixels.data(),
                  [&](png_structp png, png_infop info) {
                    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width),
                                 static_cast<png_uint_32>(image.Height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                    // Must follow png_set_IHDR: libpng checks the palette's length against the
                    // colour type and bit depth set there.
                    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
                  });
}

namespace {

// Reads the header and the rows; `check` may refuse the kind of image.
template <class Check>
std::string ReadPng(const std::filesystem::path& path, int& width, int& height, std::vector<std::uint8_t>& pixels,
                    std::size_t channels, Check check)
{
  FilePtr file(OpenFileStream(path, "rb"));
  if (!file) return path.string() + ": cannot open";
  png_byte signature[8] = {};
  // A file shorter than 8 bytes fails here too, before any libpng struct exists.
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return path.string() + ": not a PNG file";
  }
  PngError error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return path.string() + ": out of memory";
  }
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return path.string() + ": " + error.Message;
  }
  png_init_io(png, file.get());
  // The 8 signature bytes are already consumed; without this libpng would look for them again
  // where the first chunk starts.
  png_set_sig_bytes(png, sizeof signature);
  png_read_info(png, info);
  // Runs when the header is known but no pixel memory has been taken. Conversions it asks for must
  // be registered now, as png_read_update_info below puts them into effect.
  if (std::string reason = check(png, info); !reason.empty()) {
    png_destroy_read_struct(&png, &info, nullptr);
    return path.string() + ": " + reason;
  }
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels, 0);
  rows.resize(static_cast<std::size_t>(height));
  // The rows point into `pixels`, which must not be resized until the image is read. With 320
  // pixels of 3 channels, row 2 starts at byte 1920.
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * channels;
  }
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its last row is still reported as an error.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return {};
}

}  // namespace

namespace {

// Has no palette case, since its caller asks only after ruling that type out. The result is the
// start of a message, such as "an RGB image, not an indexed (palette) image".
const char* ColourTypeName(int type)
{
  switch (type) {
    case PNG_COLOR_TYPE_GRAY: return "a grey image";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "a grey image with alpha";
    case PNG_COLOR_TYPE_RGB: return "an RGB image";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "an RGBA image";
    default: return "an image of an unknown colour type";
  }
}

}  // namespace

// Refuses other kinds of image instead of converting them, because the indices themselves matter.
// Without `expected`, any size libpng accepts will do.
std::string ReadIndexedPng(const std::filesystem::path& path, IndexedImage& image, std::optional<ImageSize> expected)
{
  std::vector<std::array<std::uint8_t, 3>> colours;
  std::string reason =
      ReadPng(path, image.Width, image.Height, image.Pixels, 1, [&](png_structp png, png_infop info) -> std::string {
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (expected && (width != static_cast<png_uint_32>(expected->Width) ||
                         height != static_cast<png_uint_32>(expected->Height))) {
          return std::to_string(width) + " × " + std::to_string(height) + " pixels; expected " +
                 std::to_string(expected->Width) + " × " + std::to_string(expected->Height);
        }
        const int type = png_get_color_type(png, info);
        if (type != PNG_COLOR_TYPE_PALETTE) {
          return std::string(ColourTypeName(type)) + ", not an indexed (palette) image";
        }
        // 1, 2 and 4 bits a pixel hold the same indices, fewer of them.
        if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
        // Asked for before png_read_update_info; png_read_image then makes the passes over the
        // same rows.
        if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
          png_set_interlace_handling(png);
        }
        png_colorp plte = nullptr;
        int count = 0;
        // The palette belongs to libpng and goes when ReadPng destroys its structs, so the colours
        // are copied here.
        if (png_get_PLTE(png, info, &plte, &count) != 0) {
          for (int i = 0; i < count; ++i) {
            colours.push_back({plte[i].red, plte[i].green, plte[i].blue});
          }
        }
        return {};
      });
  // Colours change only on success, while the size and pixels may already be overwritten when a
  // later error ends the read.
  if (reason.empty()) image.Colours = std::move(colours);
  return reason;
}

// Refuses no colour type: the lambda only registers conversions towards 3 bytes a pixel.
std::string ReadRgbPng(const std::filesystem::path& path, RgbImage& image)
{
  return ReadPng(path, image.Width, image.Height, image.Pixels, 3, [](png_structp png, png_infop info) -> std::string {
    const int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // A row has one byte a channel, so the low byte of each 16-bit sample is dropped.
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    // Alpha is discarded, not blended with a background: a fully transparent pixel keeps its
    // stored colour.
    if ((type & PNG_COLOR_MASK_ALPHA) != 0) png_set_strip_alpha(png);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    return {};
  });
}

}  // namespace tolvar
