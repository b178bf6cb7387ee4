#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RingQueue.h"

namespace {

std::vector<int> Contents(const engine::RingQueue<int>& queue) {
  std::vector<int> items;
  for (std::size_t i = 0; i < queue.size(); ++i) items.push_back(queue[i]);
  return items;
}

// The pools hand out the item given back first; the order must survive the ring wrapping round and
// growing while wrapped, when the items are laid out again from the oldest.
TEST(RingQueue, KeepsFirstInFirstOutAcrossWrappingAndGrowing) {
  engine::RingQueue<int> queue;
  queue.pop_front();  // nothing to drop
  EXPECT_TRUE(queue.empty());
  for (int i = 0; i < 10; ++i) queue.push_back(i);
  for (int i = 0; i < 6; ++i) queue.pop_front();
  EXPECT_EQ(Contents(queue), (std::vector<int>{6, 7, 8, 9}));
  for (int i = 10; i < 40; ++i) queue.push_back(i);  // wraps past the first room, then grows twice
  ASSERT_EQ(queue.size(), 34u);
  EXPECT_EQ(queue.front(), 6);
  EXPECT_EQ(queue.back(), 39);
  std::vector<int> taken;
  while (!queue.empty()) {
    taken.push_back(queue.front());
    queue.pop_front();
  }
  std::vector<int> expected;
  for (int i = 6; i < 40; ++i) expected.push_back(i);
  EXPECT_EQ(taken, expected);
}

}  // namespace
