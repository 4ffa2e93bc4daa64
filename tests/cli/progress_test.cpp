/*
 * Drives ProgressLine with invented times and a temporary file, so the pacing is tested without
 * waiting and the output can be compared as a whole.
 */
#include "cli/progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quilix::cli {
namespace {

using std::chrono::milliseconds;

// What the display wrote, read back from a temporary file.
class ProgressLineTest : public ::testing::Test {
 protected:
  void SetUp() override { file_ = std::tmpfile(); }
  // The display is local to the test body, so it is gone before its file is closed here.
  void TearDown() override { std::fclose(file_); }
  std::string Written() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    // Held as an int, since a char could not tell EOF from every byte.
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
      text += static_cast<char>(c);
    }
    return text;
  }

  std::FILE* file_ = nullptr;
  const ProgressLine::Clock::time_point start_{};
};

// 200 ms is too early, 500 ms writes, 700 ms is only 200 ms later, and 1000 ms writes again.
// 300/300 appears although just 100 ms have passed.
TEST_F(ProgressLineTest, ElsewhereWritesALineAtMostEveryHalfSecondAndTheLast) {
  ProgressLine line(file_, false, start_);
  line.Update(10, 300, start_ + milliseconds(200));
  line.Update(20, 300, start_ + milliseconds(500));
  line.Update(30, 300, start_ + milliseconds(700));
  line.Update(40, 300, start_ + milliseconds(1000));
  line.Update(300, 300, start_ + milliseconds(1100));
  line.Finish();
  EXPECT_EQ(Written(), "quilix: 20/300\nquilix: 40/300\nquilix: 300/300\n");
}

// Updates 100 ms apart are all drawn, each after a carriage return. The second Finish must not add
// another newline.
TEST_F(ProgressLineTest, OnATerminalRedrawsOneLineAndEndsIt) {
  ProgressLine line(file_, true, start_);
  line.Update(10, 300, start_ + milliseconds(200));
  line.Update(20, 300, start_ + milliseconds(300));
  line.Update(300, 300, start_ + milliseconds(400));
  line.Finish();
  line.Finish();
  EXPECT_EQ(Written(), "\rquilix: 10/300\rquilix: 20/300\rquilix: 300/300\n");
}

}  // namespace
}  // namespace quilix::cli
