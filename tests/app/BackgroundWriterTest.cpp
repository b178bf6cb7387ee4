// The background writer takes the saves' disk work off the frame: its writes must land in the order
// they were asked for, each whole, with every failure reported, and nothing asked for may be lost
// when it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/BackgroundWriter.h"

namespace {

using engine::AtomicFile;
using engine::BackgroundWriter;

std::string Read(const std::filesystem::path& path) {
  return AtomicFile::ReadAll(path, AtomicFile::kSaveLimit).value_or("<none>");
}

TEST(BackgroundWriter, WritesInOrderOneAtATimeAndReportsEach) {
  TempFolder folder;
  std::vector<std::string> done;  // touched only by the writing thread until WaitIdle returns
  BackgroundWriter writer;
  for (int i = 0; i < 50; ++i) {
    const std::string name = i % 2 ? "a" : "b";
    writer.Write(folder / name,
                 std::string(1000 + static_cast<std::size_t>(i), static_cast<char>('0' + i % 10)),
                 [&done, i, name](bool written, const std::string& error) {
                   done.push_back(name + std::to_string(i) + (written ? "" : " " + error));
                 });
  }
  writer.WaitIdle();
  ASSERT_EQ(done.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(done[static_cast<std::size_t>(i)], (i % 2 ? "a" : "b") + std::to_string(i));
  EXPECT_EQ(Read(folder / "a"), std::string(1049, '9'));  // the last write of each file wins
  EXPECT_EQ(Read(folder / "b"), std::string(1048, '8'));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a", "b"}));
}

TEST(BackgroundWriter, AFailedWriteSaysWhyAndTheNextOneStillRuns) {
  TempFolder folder;
  std::vector<std::string> done;
  BackgroundWriter writer;
  auto report = [&done](bool written, const std::string& error) {
    done.push_back(written ? "written" : error);
  };
  writer.Write(folder / "missing/file", "x", report);
  writer.Write(folder / "file", "y", report);
  writer.WaitIdle();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].rfind((folder / "missing/file").string() + ": cannot create a temporary file: ", 0), 0u)
      << done[0];
  EXPECT_EQ(done[1], "written");
  EXPECT_EQ(Read(folder / "file"), "y");
}

TEST(BackgroundWriter, ClosingWaitsForEveryWriteAskedFor) {
  TempFolder folder;
  {
    BackgroundWriter writer;
    for (int i = 0; i < 20; ++i)
      writer.Write(folder / ("file" + std::to_string(i)), std::string(100000, 'z'));
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) expected.push_back("file" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
  for (const auto& name : expected) EXPECT_EQ(Read(folder / name), std::string(100000, 'z')) << name;

  BackgroundWriter unused;  // a writer that never wrote has no thread to wait for
  unused.WaitIdle();
  BackgroundWriter::WaitForWriteInProgress();  // nothing under way: returns at once
}

}  // namespace
