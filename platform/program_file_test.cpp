#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tkrx {
namespace {

TEST(ProgramFileTest, NamesTheRunningProgram) {
  const std::filesystem::path file = programFile();
  ASSERT_TRUE(file.is_absolute()) << file;
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  EXPECT_TRUE(std::filesystem::equivalent(file, "/proc/self/exe")) << file;
}

}  // namespace
}  // namespace tkrx
