// The help screen: pages turned by the buttons, keys and wheel only as far as the text goes, every opening at the
// first page, Enter and Escape from any page, pages that end with a sentence and say their number. Each page is
// written to <build>/review/help-page-N.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "screens/help_wnd.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class HelpTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    const layout::Frame f = layout::kHelpFrame;
    help = std::make_unique<AHelpWnd>(&window, f.x, f.y, f.width, f.height);
    help->Init();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    help.reset();
  }

  // The pixels of the text's area in the window (the buttons around it show the pointer's hover).
  std::vector<uint32_t> Text() const {
    std::vector<uint32_t> pixels;
    const int32_t left = help->x + layout::kHelpTextOrigin.x, top = help->y + layout::kHelpTextOrigin.y;
    for (int32_t y = top; y < top + layout::kHelpTextHeight; ++y) {
      for (int32_t x = left; x < left + layout::kHelpTextWidth; ++x) pixels.push_back(platform.Pixel(x, y));
    }
    return pixels;
  }

  // The page number's well in the window.
  layout::Frame NumberWell() const {
    const layout::Frame f = layout::kHelpPageNumber;
    return {help->x + f.x, help->y + f.y, f.width, f.height};
  }

  // The page buttons as they stand: is the previous one shown, is the next one shown.
  std::pair<bool, bool> Buttons() const { return {help->previousPageButton->visible, help->nextPageButton->visible}; }

  std::unique_ptr<AHelpWnd> help;
};

TEST_F(HelpTest, PagesTurnOnlyAsFarAsTheTextGoes) {
  ASSERT_GE(help->lastPage, 1) << "the rules fill more than one page";
  Open(*help);
  EXPECT_EQ(help->currentPage, 0);
  EXPECT_EQ(Buttons(), std::make_pair(false, true));

  // Forward with the keys to the last page, each page a new picture.
  const std::filesystem::path review = std::filesystem::path(StartFolder()) / "review";
  std::filesystem::create_directories(review);
  std::vector<std::vector<uint32_t>> pages{Text()};
  platform.SavePng((review / "help-page-0.png").string());
  for (int32_t page = 1; page <= help->lastPage; ++page) {
    Key(page % 2 ? vk::PageDown : vk::Down);
    ASSERT_EQ(help->currentPage, page);
    EXPECT_TRUE(Text() != pages.back()) << "page " << page;
    pages.push_back(Text());
    platform.SavePng((review / ("help-page-" + std::to_string(page) + ".png")).string());
  }
  EXPECT_EQ(Buttons(), std::make_pair(true, false));
  // Past the end nothing changes, on the screen either.
  for (int32_t key : {vk::PageDown, vk::Down}) {
    Key(key);
    help->Tick(10);
    EXPECT_EQ(help->currentPage, help->lastPage);
    EXPECT_TRUE(Text() == pages.back());
  }

  // Back with the buttons: the same pictures again.
  for (int32_t page = help->lastPage - 1; page >= 0; --page) {
    Click(*help, *help->previousPageButton);
    ASSERT_EQ(help->currentPage, page);
    help->Tick(10);
    EXPECT_TRUE(Text() == pages[page]) << "page " << page;
  }
  EXPECT_EQ(Buttons(), std::make_pair(false, true));
  Key(vk::Up);
  Key(vk::PageUp);
  EXPECT_EQ(help->currentPage, 0);
  Click(*help, *help->nextPageButton);
  EXPECT_EQ(help->currentPage, 1);
  EXPECT_EQ(Buttons(), std::make_pair(true, help->lastPage > 1));
}

TEST_F(HelpTest, EveryOpeningStartsAtTheFirstPageAndEnterOrEscapeCloseFromAnyPage) {
  Open(*help);
  const std::vector<uint32_t> first = Text();
  struct Case {
    int32_t key;
    int32_t result;
  };
  for (const Case c : {Case{vk::Escape, 1}, Case{vk::Enter, 0}}) {
    Key(vk::PageDown);
    Key(vk::PageDown);
    ASSERT_EQ(help->currentPage, std::min(2, help->lastPage));
    Key(c.key);
    ASSERT_EQ(window.currentScreen, &below);
    ASSERT_FALSE(below.answers.empty());
    EXPECT_EQ(below.answers.back().result, c.result);
    Open(*help);
    EXPECT_EQ(help->currentPage, 0);
    EXPECT_EQ(Buttons(), std::make_pair(false, true));
    EXPECT_TRUE(Text() == first);
  }
  // The OK button answers as Enter does.
  Click(*help, *help->okButton);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(below.answers.back().result, 0);
}

TEST_F(HelpTest, EveryPageEndsWithASentenceAndShowsItsNumberUnderTheText) {
  Open(*help);
  const int32_t pages = help->lastPage + 1;
  ASSERT_EQ(static_cast<int32_t>(help->pages.size()), pages);
  std::string shown;
  for (int32_t page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    ASSERT_EQ(help->currentPage, page);
    help->Tick(10);
    const std::string& text = help->pages[static_cast<size_t>(page)];
    // The last sentence is whole: the next page never starts in the middle of one.
    const size_t end = text.find_last_not_of(" \n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(std::string(".!:").find(text[end]), std::string::npos) << text.substr(end > 30 ? end - 30 : 0);
    shown += text + "\n";
    // "2 / 5", in the middle of its well, in the window.
    EXPECT_TRUE(ShowsText(*help->pageNumber, std::to_string(page + 1) + " / " + std::to_string(pages)));
    const layout::Frame well = NumberWell();
    const int32_t numberX = help->x + static_cast<int32_t>(help->pageNumber->x);
    EXPECT_GE(numberX, well.x);
    EXPECT_GT(CountColor(platform, well, AHelpWnd::PageNumberAppearance().textColor), 5);
    Key(vk::PageDown);
  }
  // Nothing of the rules is left out.
  auto words = [](const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string w; in >> w;) all.push_back(w);
    return all;
  };
  EXPECT_EQ(words(shown), words(AHelpWnd::Text()));
}

TEST_F(HelpTest, HomeEndAndTheWheelTurnPagesAsFarAsTheTextGoes) {
  Open(*help);
  const int32_t last = help->lastPage;
  ASSERT_GE(last, 2);
  const std::vector<uint32_t> first = Text();
  // The wheel anywhere over the help: a notch away from the player goes back, towards the player on.
  auto wheel = [&](int32_t notches) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Wheel;
    e.x = help->x + 100;
    e.y = help->y + 200;
    e.value = notches;
    window.HandleEvent(e);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int32_t page;
  };
  const Step steps[] = {
      {"End", [&] { Key(vk::End); }, last},
      {"End again", [&] { Key(vk::End); }, last},
      {"Home", [&] { Key(vk::Home); }, 0},
      {"a notch towards the player", [&] { wheel(-1); }, 1},
      {"another", [&] { wheel(-1); }, 2},
      {"a notch away", [&] { wheel(1); }, 1},
      {"a long spin towards", [&] { wheel(-40); }, last},
      {"a long spin away", [&] { wheel(40); }, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(help->currentPage, step.page) << step.what;
    EXPECT_EQ(Buttons(), std::make_pair(step.page > 0, step.page < last)) << step.what;
    EXPECT_TRUE(ShowsText(*help->pageNumber, std::to_string(step.page + 1) + " / " + std::to_string(last + 1)))
        << step.what;
  }
  help->Tick(10);
  EXPECT_TRUE(Text() == first);
  WriteReview(platform, "help-first-page.png");
  Key(vk::PageDown);
  help->Tick(10);
  WriteReview(platform, "help-second-page.png");
}

}  // namespace
}  // namespace screens_test
