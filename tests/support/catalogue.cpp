#include "support/catalogue.h"

const std::vector<std::string>& catalogueFiles() {
    static const std::vector<std::string> files = {
        "graphic\\タイトル画面.png", "graphic\\clear.png", "graphic\\failed.png", "graphic\\back.png",
        "graphic\\tirpa.png", "graphic\\akuma1_1.png", "graphic\\akuma2_1.png", "graphic\\akuma3_1.png",
        "graphic\\heart_2.png", "graphic\\Ghost_1.png", "graphic\\akuma1_2.png", "graphic\\akuma2_2.png",
        "graphic\\akuma3_2.png", "graphic\\Ghost_2.png", "graphic\\boss_1.png", "graphic\\boss_2.png",
        "graphic\\boss_3.png", "graphic\\tirpa_ya.png", "graphic\\akuma_1_tama.png", "graphic\\akuma_2_tama.png",
        "graphic\\akuma_3_tama.png", "graphic\\ghost_tama.png", "graphic\\zangeki.png", "graphic\\heart_1.png",
        "graphic\\kyouka_no_yumiya.png", "graphic\\hissatuwaza_parts.png", "graphic\\bakuhatu.png",
        "graphic\\tirpa_bakuhatu.png", "sound\\title&happyend.ogg", "sound\\stage.ogg", "sound\\boss.ogg",
        "sound\\gameover.ogg", "sound\\bomb.ogg", "sound\\tirpa_damage.ogg", "sound\\tirpa_shot.ogg",
        "sound\\enemy_damage.ogg", "sound\\heal_item.ogg", "sound\\powerup_item.ogg", "sound\\shot4.ogg",
    };
    return files;
}
