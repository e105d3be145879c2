#include "game/snake.h"

#include "machine/heap.h"

namespace tolvar {

void FreeSnake(SnakeNode*& list)
{
  while (list != nullptr) {
    SnakeNode* node = list;
    list = node->Next;
    FreeBlock(node, sizeof(SnakeNode));
  }
}

}  // namespace tolvar
