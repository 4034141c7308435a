// The meaning number of a line decides word line or name line.
#include <gtest/gtest.h>

#include <string>

#include "deck/run_driver.hpp"

namespace wlm {
namespace {

// Copies the text into a blank-filled LineBuffer, cutting off whatever exceeds the buffer's size.
LineBuffer line_of(const std::string& text) {
  LineBuffer line;
  line.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < line.size(); ++i) {
    line[i] = static_cast<unsigned char>(text[i]);
  }
  return line;
}

// Only columns one to three are read, and digits stop at the first non-digit. So "1234" gives 123,
// "0005" gives 0 from "000", "1a2" gives 1, and a leading blank, tab or sign gives 0.
TEST(MeaningNumber, LeadingDigitsOfColumnsOneToThree) {
  struct Case {
    const char* text;
    std::int32_t number;
  } cases[] = {
      {"12 hand", 12},   {"1234", 123},      {"007x", 7},   {"0 ", 0},
      {"x12", 0},        {"05 eye", 5},      {"0005", 0},   {"", 0},
      {"\t12", 0},       {"999\tword", 999}, {"1a2", 1},    {"100", 100},
      {"101 ear", 101},  {" 12", 0},         {"-12", 0},    {"9", 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(meaning_number(line_of(c.text)), c.number) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace wlm
