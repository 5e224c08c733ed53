// Digit displays from the generated digit file: places, clamping, repositioning, removal and the missing file.
#include <cstdlib>
#include <string>

#include "text/clip_num.h"
#include "text_fixture.h"

namespace {

// Builds digit displays on the fixture's screen and reads them back through each digit clip's
// subClipIndex and, in one test, through the drawn pixels. The digit file is looked up under
// HEX_DATA_DIR, or under the current directory when that variable is unset.
std::string DigitFile() {
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  return std::string(dataDir ? dataDir : ".") + "/clp/num1.clp";
}

// Sub-clip n stands for digit n, so an index above 9 yields a non-digit character and fails the
// comparison.
std::string Shown(const AClipNum& number) {
  std::string digits;
  for (const OClip* digit : number.Digits()) digits += static_cast<char>('0' + digit->subClipIndex);
  return digits;
}

using ClipNum = ScreenTest;

TEST_F(ClipNum, ShowsEveryPlaceClampedToWhatFits) {
  AClipNum number(&screen, DigitFile(), 0, 8, 20.7, 30, 3, -20);
  ASSERT_EQ(number.Digits().size(), 8u);
  EXPECT_EQ(screen.clips.size(), 8u);
  struct Case {
    int64_t value;
    const char* shown;
  } cases[] = {{1234, "00001234"}, {0, "00000000"},          {99999999, "99999999"},
               {123456789, "99999999"}, {-5, "00000000"},     {INT64_MIN, "00000000"}};
  for (const Case& c : cases) {
    number.SetValue(c.value);
    EXPECT_EQ(Shown(number), c.shown) << c.value;
  }
  // A display of three places.
  AClipNum small(&screen, DigitFile(), 1234, 3, 0, 0, 0, 0);
  // Clamped, not truncated: 1234 in three places gives 999, not 234.
  EXPECT_EQ(Shown(small), "999");
}

TEST_F(ClipNum, NewValueSendsEveryPlaceBackToItsRow) {
  AClipNum number(&screen, DigitFile(), 42, 8, 20.7, 30, 3, -20);
  const auto& digits = number.Digits();
  const int32_t w = digits[0]->width;
  ASSERT_GT(w, 0);
  // Two digits are displaced first, so the checks below fail unless SetValue really puts them
  // back.
  digits[3]->x = 500;
  digits[5]->y = 400;
  number.SetValue(7);
  for (size_t i = 0; i < digits.size(); ++i) {
    // The start 20.7 loses its fraction, and each place adds one digit width plus the gap of 3:
    // digit 2 stands at 20 + 2 * (w + 3).
    EXPECT_EQ(digits[i]->x, 20 + static_cast<double>(i) * (w + 3)) << i;
    EXPECT_EQ(digits[i]->y, 30);
    EXPECT_EQ(digits[i]->depth, -20);
    EXPECT_FALSE(digits[i]->stopped);
  }
  // Drawn: eight digits side by side in one row.
  ShowScreen();
  platform.SavePng(ReviewPath("digits.png"));
  const Ink row = Survey(platform, 0, 0, 800, 600, kBackground);
  EXPECT_GE(row.left, 20);
  // The eighth digit's left edge: ink must reach the last place.
  EXPECT_GE(row.right, 20 + 7 * (w + 3));
  EXPECT_LE(row.bottom, 30 + digits[0]->height);
}

TEST_F(ClipNum, DestructorTakesItsDigitsOffTheScreen) {
  screen.AddClip(SolidClip(5, 5, 0x123456));
  {
    AClipNum number(&screen, DigitFile(), 5, 4, 0, 0, 2, 0);
    // One solid clip plus four digits.
    EXPECT_EQ(screen.clips.size(), 5u);
  }
  EXPECT_EQ(screen.clips.size(), 1u);
}

TEST_F(ClipNum, MissingDigitFileIsNamedToThePlayerAndShowsNothing) {
  AClipNum number(&screen, "clp/no-such-digits.clp", 0, 8, 0, 0, 3, 0);
  EXPECT_FALSE(number.Loaded());
  EXPECT_TRUE(number.Digits().empty());
  EXPECT_TRUE(screen.clips.empty());
  // Setting a value without digits must not raise a second box, hence the count afterwards.
  number.SetValue(42);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Error: file clp/no-such-digits.clp not found!");
  EXPECT_TRUE(AClipNum(&screen, DigitFile(), 0, 8, 0, 0, 3, 0).Loaded());
}

}  // namespace
