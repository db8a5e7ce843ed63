#pragma once
// The figure writers. Each writes its skeleton files, atlas and page into the spine folder and
// answers a report of what it wrote; each owns its own files, so they may run side by side.

#include <filesystem>
#include <string>

namespace fig {

/// The robot's geometry in design points when its body figure stands at (180, 336).
inline constexpr double kBodyX = 180, kBodyY = 336;
/// Where the feet meet the base, and the gun's pivot, relative to the body figure.
inline constexpr double kFeetY = -144, kPivotY = 112;
/// Distance from the gun's pivot to its muzzle along the barrel.
inline constexpr double kMuzzle = 80;

std::string writeCharacter(const std::filesystem::path& spine);    ///< character.json, skins character_01..05
std::string writeGun(const std::filesystem::path& spine);          ///< gun.json, skins gun_00..15
std::string writeBase(const std::filesystem::path& spine);         ///< base.json
std::string writeBullet(const std::filesystem::path& spine);       ///< bullet.json
std::string writeExplosion(const std::filesystem::path& spine);    ///< effect_explosion.json
std::string writeShoot(const std::filesystem::path& spine);        ///< effect_shoot.json
std::string writeShield(const std::filesystem::path& spine);       ///< shield.json
std::string writeSupport(const std::filesystem::path& spine);      ///< support_01..04.json on group_support
std::string writeEffectUi(const std::filesystem::path& spine);     ///< effect_ui.json
std::string writeUiStartEnd(const std::filesystem::path& spine);   ///< ui_start_game.json, ui_end_game.json
std::string writeTutorialHand(const std::filesystem::path& spine); ///< tutorial_hand.json
std::string writeAura(const std::filesystem::path& spine);         ///< aura.json

}  // namespace fig
