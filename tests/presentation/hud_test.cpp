// The head-up display: life icons or a count, the stock labels, power and the instruction line.
#include <cstddef>
#include <string>
#include <vector>

#include "frame_drawing.h"

namespace {

// The display's calls are the ones after the play field's last layer.
std::vector<std::string> hudOf(const std::vector<std::string>& frame) {
    // Stays 0 if the frame holds no play field call, and then nothing is cut off at the front.
    std::size_t first = 0;
    // The last match wins. Background and life icons are both DrawImage calls, so the background
    // has to be recognised by its file name; matching on the call name would swallow the icons.
    for (std::size_t i = 0; i < frame.size(); ++i)
        if (frame[i].starts_with(R"(["DrawImageCentred")") || frame[i].starts_with(R"(["DrawRectShape")") ||
            frame[i].find(R"("graphic\\back.png")") != std::string::npos)
            first = i + 1;
    // The frame must not be empty, because its last entry is dropped unseen.
    return {frame.begin() + static_cast<std::ptrdiff_t>(first), frame.end() - 1};  // less PresentFrame
}

std::string lifeIcon(int x) { return R"(["DrawImage",)" + std::to_string(x) + R"(,0,"graphic\\heart_1.png",1])"; }

}  // namespace

TEST_F(FrameDrawing, LivesShowAsIconsUpToFiveAndAsACountAbove) {
    // Up to five lives give one icon per life, 32 pixels apart. Six give a single icon and the
    // count beside it at x 32. Zero and negative values give neither.
    struct Case {
        int lives;
        std::vector<std::string> shown;
    } cases[] = {
        {5, {lifeIcon(0), lifeIcon(32), lifeIcon(64), lifeIcon(96), lifeIcon(128)}},
        {1, {lifeIcon(0)}},
        {6, {lifeIcon(0), R"(["DrawTextFormatted",32,8,[255,127,255]," × 6"])"}},
        {123, {lifeIcon(0), R"(["DrawTextFormatted",32,8,[255,127,255]," × 123"])"}},
        {0, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        player().lives = c.lives;
        player().deathDelay = 0;
        auto hud = hudOf(drawFrame());
        // Checked before the resize, which would otherwise pad a list that is too short with empty
        // strings.
        ASSERT_EQ(hud.size(), c.shown.size() + 4) << "lives " << c.lives;
        hud.resize(c.shown.size());  // the four texts follow the lives
        EXPECT_EQ(hud, c.shown) << "lives " << c.lives;
    }
}

TEST_F(FrameDrawing, StockFragmentsPowerAndInstructionsInTheirColoursAndPlaces) {
    struct Case {
        // The second case has two-digit numbers, which must leave the start positions of the texts
        // unchanged.
        int specialStock, fragments, power;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 0, 1,
         {R"(["DrawTextFormatted",200,0,[255,255,127],"必殺   × 0"])",
          R"(["DrawTextFormatted",200,16,[255,255,127],"かけら × 0"])",
          R"(["DrawTextFormatted",360,0,[127,255,127],"パワー 1"])"}},
        {12, 9, 10,
         {R"(["DrawTextFormatted",200,0,[255,255,127],"必殺   × 12"])",
          R"(["DrawTextFormatted",200,16,[255,255,127],"かけら × 9"])",
          R"(["DrawTextFormatted",360,0,[127,255,127],"パワー 10"])"}},
    };
    const std::string instructions =
        R"(["DrawTextDefault",0,464,"マウスで移動 左クリックで攻撃 右クリックで必殺技",[255,255,255],[0,0,0]])";
    for (const Case& c : cases) {
        // With no lives the display consists of just the four texts, so the whole list can be
        // compared.
        player().lives = 0;  // no icons before the texts
        player().specialStock = c.specialStock;
        player().fragments = c.fragments;
        player().power = c.power;
        std::vector<std::string> expected = c.texts;
        expected.push_back(instructions);
        EXPECT_EQ(hudOf(drawFrame()), expected) << "stock " << c.specialStock;
    }
}
