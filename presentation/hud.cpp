#include "hud.h"

#include "drop_item.h"
#include "platform.h"
#include "play_images.h"
#include "player.h"
#include "screen_geometry.h"

namespace {

// Up to this many lives are shown as icons; more become one icon and a count.
constexpr int kLifeIconsShown = 5;
constexpr int kLifeIconSpacing = 32;
constexpr int kLifeCountX = 32;
constexpr int kLifeCountY = 8;

// The two stock labels share a column: in the fixed-pitch face a Japanese character is as wide as
// two spaces, so "必殺" needs three spaces and "かけら" one for their "×" signs to line up.
constexpr int kStockX = 200;
constexpr int kSpecialStockY = 0;
constexpr int kFragmentsY = 16;
constexpr int kPowerX = 360;
constexpr int kPowerY = 0;
constexpr int kInstructionX = 0;
constexpr int kInstructionY = kScreenHeight - 16;  // the bottom line of the screen in the 16-pixel font

}  // namespace

void drawHud(const Player& player, const PlayImages& images) {
    const int lifeIcon = images.items[static_cast<std::size_t>(ItemKind::Heal)];
    if (player.lives > kLifeIconsShown) {
        DrawImage(0, 0, lifeIcon, 1);
        DrawTextFormatted(kLifeCountX, kLifeCountY, MakeColour(255, 127, 255), " × %d", player.lives);
    } else {
        for (int i = 0; i < player.lives; ++i) DrawImage(kLifeIconSpacing * i, 0, lifeIcon, 1);
    }

    const Colour stockColour = MakeColour(255, 255, 127);
    DrawTextFormatted(kStockX, kSpecialStockY, stockColour, "必殺   × %d", player.specialStock);
    DrawTextFormatted(kStockX, kFragmentsY, stockColour, "かけら × %d", player.fragments);
    DrawTextFormatted(kPowerX, kPowerY, MakeColour(127, 255, 127), "パワー %d", player.power);
    DrawTextDefault(kInstructionX, kInstructionY, "マウスで移動 左クリックで攻撃 右クリックで必殺技",
                    MakeColour(255, 255, 255), 0);
}
