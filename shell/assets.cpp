#include "shell/assets.h"

#include "platform/platform.h"

namespace {

constexpr int kEffectVolume = 15;
constexpr int kPickUpVolume = 31;  // the two pick-up sounds stand out over the rest
constexpr int kSoundBuffers = 3;   // one sound can be heard up to three times at once

int image(const char* path) { return LoadImage(path, 0); }
int sound(const char* path) { return LoadSound(path, kSoundBuffers, -1); }

}  // namespace

void loadAssets(Assets& a) {
    PlayImages& p = a.play;
    a.titleScreen = image("graphic\\タイトル画面.png");
    a.clearScreen = image("graphic\\clear.png");
    a.failedScreen = image("graphic\\failed.png");
    p.background = image("graphic\\back.png");
    p.archer = image("graphic\\tirpa.png");
    p.enemies[1][0] = image("graphic\\akuma1_1.png");
    p.enemies[2][0] = image("graphic\\akuma2_1.png");
    p.enemies[3][0] = image("graphic\\akuma3_1.png");
    p.enemies[4][0] = image("graphic\\heart_2.png");
    p.enemies[5][0] = image("graphic\\Ghost_1.png");
    p.enemies[1][1] = image("graphic\\akuma1_2.png");
    p.enemies[2][1] = image("graphic\\akuma2_2.png");
    p.enemies[3][1] = image("graphic\\akuma3_2.png");
    p.enemies[4][1] = image("graphic\\heart_2.png");  // the heart has one picture, loaded twice
    p.enemies[5][1] = image("graphic\\Ghost_2.png");
    p.boss[0] = image("graphic\\boss_1.png");
    p.boss[1] = image("graphic\\boss_2.png");
    p.boss[2] = image("graphic\\boss_3.png");
    p.projectiles[0] = image("graphic\\tirpa_ya.png");
    p.projectiles[1] = image("graphic\\akuma_1_tama.png");
    p.projectiles[2] = image("graphic\\akuma_2_tama.png");
    p.projectiles[3] = image("graphic\\akuma_3_tama.png");
    p.projectiles[5] = image("graphic\\ghost_tama.png");
    p.projectiles[6] = image("graphic\\zangeki.png");
    p.items[1] = image("graphic\\heart_1.png");
    p.items[2] = image("graphic\\kyouka_no_yumiya.png");
    p.items[3] = image("graphic\\hissatuwaza_parts.png");
    LoadImageStrip("graphic\\bakuhatu.png", 6, 6, 1, 32, 32, p.enemyExplosion.data(), 0);
    LoadImageStrip("graphic\\tirpa_bakuhatu.png", 6, 3, 2, 64, 64, p.archerExplosion.data(), 0);

    Music& m = a.music;
    SoundEffects& e = a.effects;
    m.titleAndHappyEnd = sound("sound\\title&happyend.ogg");
    m.stage = sound("sound\\stage.ogg");
    m.boss = sound("sound\\boss.ogg");
    m.gameOver = sound("sound\\gameover.ogg");
    e.bomb = sound("sound\\bomb.ogg");
    e.tirpaDamage = sound("sound\\tirpa_damage.ogg");
    e.tirpaShot = sound("sound\\tirpa_shot.ogg");
    e.enemyDamage = sound("sound\\enemy_damage.ogg");
    e.healItem = sound("sound\\heal_item.ogg");
    e.powerupItem = sound("sound\\powerup_item.ogg");
    e.enemyShot = sound("sound\\shot4.ogg");

    for (int s : {m.titleAndHappyEnd, m.stage, m.boss, m.gameOver, e.bomb, e.tirpaDamage, e.tirpaShot, e.enemyDamage})
        SetSoundVolume(kEffectVolume, s);
    SetSoundVolume(kPickUpVolume, e.healItem);
    SetSoundVolume(kPickUpVolume, e.powerupItem);
    SetSoundVolume(kEffectVolume, e.enemyShot);

    a.resultFont = CreateFontToHandle(nullptr, 48, -1, -1, -1, -1, 0, -1, -1);
}
