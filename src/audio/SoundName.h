#pragma once
// The game's sound names. The audio item of a name is the name itself, except the coin and power
// sequences and the male/female shouts (AudioManger). The item ids "UpgredeUi", "Warming" and
// "Lighting" are spelled exactly so.
#include <string_view>

#include "data/EnumText.h"

enum class SoundName {
    ButtonClick = 0,   // button press
    CloseBtClick = 1,  // close button
    ValtmanHeroA = 2,  // hero characters' voices and effects (2-15)
    ValtmanHeroB = 3,
    ValtmanHeroC = 4,
    ValtmanHeroD = 5,
    ValtmanMother = 6,
    ValtmanHeroAShow = 7,
    ValtmanHeroBShow = 8,
    ValtmanHeroCShow = 9,
    ValtmanHeroDShow = 10,
    ValtmanMotherShow = 11,
    ValtmanKuizeng = 12,
    ValtmanXiongdi = 13,
    ValtmanXueping = 14,
    ValtmanDeath = 15,
    UpgredeUi = 16,  // upgrade screens (16-19)
    UpgradeJijia = 17,
    UpgredeMidLevel = 18,
    UpgredeMaxLevel = 19,
    CashMachine = 20,
    CoinCollision = 21,  // coin hitting coin
    Lose = 22,
    Star = 23,
    WinCheer = 24,
    Win = 25,
    Get = 26,       // coin pick-up: the rising step sequence Get0..Get14
    GetPower = 27,  // power pick-up: the rising sequence GetPower0..GetPower6
    GetCoin = 28,
    GetScore = 29,
    Bang = 30,
    Fly = 31,  // jump shouts: Male or Female variant by the driver (31, 36, 37)
    Magnet = 32,
    Shield = 33,
    ShieldBroken = 34,
    Jump = 35,
    SecondJump = 36,
    Exert = 37,
    Transmit = 38,
    CompleteLevel = 39,
    CountDown = 40,  // countdown step
    StartGo = 41,    // countdown start
    Bomb = 42,
    ChangeRobot = 43,
    Engine_High = 44,  // engine notes (44-46)
    Engine_Limiter = 45,
    Engine_Middle = 46,
    Null = 47,  // a deliberately empty item
    Explosion = 48,
    Fuelout = 49,
    SkillBuddy1 = 50,  // companions' skills (50-54)
    SkillBuddy2 = 51,
    SkillBuddy3 = 52,
    SkillBuddy4 = 53,
    SkillBuddy5 = 54,
    ChangeBuddy1 = 55,  // companions' transformations (55-59)
    ChangeBuddy2 = 56,
    ChangeBuddy3 = 57,
    ChangeBuddy4 = 58,
    ChangeBuddy5 = 59,
    IndoorDoctor = 60,
    HitBomb = 61,
    Warming = 62,  // warning siren (the item id is spelled so)
    Shooting = 63,
    LeftFoot = 64,
    RightFoot = 65,
    FlyBoost = 66,
    GetExp = 67,
    MissileExplode = 68,
    SpeedUp = 69,
    CuttleFish = 70,
    FireBall = 71,
    Mushroom = 72,
    BananaSlip = 73,
    ShellShoot = 74,
    ShellHit = 75,
    ShapeShift = 76,
    CarCrash = 77,
    CarCrashFly = 78,
    Lighting = 79,  // lightning (the item id is spelled so)
    Drifting = 80,  // tyre squeal, looped while drifting
    Stun = 81,
    LastLap = 82,
    CommonGift = 83,
};

inline constexpr EnumNames<SoundName, 84> kSoundNameNames{{{
    {SoundName::ButtonClick, "ButtonClick"},
    {SoundName::CloseBtClick, "CloseBtClick"},
    {SoundName::ValtmanHeroA, "ValtmanHeroA"},
    {SoundName::ValtmanHeroB, "ValtmanHeroB"},
    {SoundName::ValtmanHeroC, "ValtmanHeroC"},
    {SoundName::ValtmanHeroD, "ValtmanHeroD"},
    {SoundName::ValtmanMother, "ValtmanMother"},
    {SoundName::ValtmanHeroAShow, "ValtmanHeroAShow"},
    {SoundName::ValtmanHeroBShow, "ValtmanHeroBShow"},
    {SoundName::ValtmanHeroCShow, "ValtmanHeroCShow"},
    {SoundName::ValtmanHeroDShow, "ValtmanHeroDShow"},
    {SoundName::ValtmanMotherShow, "ValtmanMotherShow"},
    {SoundName::ValtmanKuizeng, "ValtmanKuizeng"},
    {SoundName::ValtmanXiongdi, "ValtmanXiongdi"},
    {SoundName::ValtmanXueping, "ValtmanXueping"},
    {SoundName::ValtmanDeath, "ValtmanDeath"},
    {SoundName::UpgredeUi, "UpgredeUi"},
    {SoundName::UpgradeJijia, "UpgradeJijia"},
    {SoundName::UpgredeMidLevel, "UpgredeMidLevel"},
    {SoundName::UpgredeMaxLevel, "UpgredeMaxLevel"},
    {SoundName::CashMachine, "CashMachine"},
    {SoundName::CoinCollision, "CoinCollision"},
    {SoundName::Lose, "Lose"},
    {SoundName::Star, "Star"},
    {SoundName::WinCheer, "WinCheer"},
    {SoundName::Win, "Win"},
    {SoundName::Get, "Get"},
    {SoundName::GetPower, "GetPower"},
    {SoundName::GetCoin, "GetCoin"},
    {SoundName::GetScore, "GetScore"},
    {SoundName::Bang, "Bang"},
    {SoundName::Fly, "Fly"},
    {SoundName::Magnet, "Magnet"},
    {SoundName::Shield, "Shield"},
    {SoundName::ShieldBroken, "ShieldBroken"},
    {SoundName::Jump, "Jump"},
    {SoundName::SecondJump, "SecondJump"},
    {SoundName::Exert, "Exert"},
    {SoundName::Transmit, "Transmit"},
    {SoundName::CompleteLevel, "CompleteLevel"},
    {SoundName::CountDown, "CountDown"},
    {SoundName::StartGo, "StartGo"},
    {SoundName::Bomb, "Bomb"},
    {SoundName::ChangeRobot, "ChangeRobot"},
    {SoundName::Engine_High, "Engine_High"},
    {SoundName::Engine_Limiter, "Engine_Limiter"},
    {SoundName::Engine_Middle, "Engine_Middle"},
    {SoundName::Null, "Null"},
    {SoundName::Explosion, "Explosion"},
    {SoundName::Fuelout, "Fuelout"},
    {SoundName::SkillBuddy1, "SkillBuddy1"},
    {SoundName::SkillBuddy2, "SkillBuddy2"},
    {SoundName::SkillBuddy3, "SkillBuddy3"},
    {SoundName::SkillBuddy4, "SkillBuddy4"},
    {SoundName::SkillBuddy5, "SkillBuddy5"},
    {SoundName::ChangeBuddy1, "ChangeBuddy1"},
    {SoundName::ChangeBuddy2, "ChangeBuddy2"},
    {SoundName::ChangeBuddy3, "ChangeBuddy3"},
    {SoundName::ChangeBuddy4, "ChangeBuddy4"},
    {SoundName::ChangeBuddy5, "ChangeBuddy5"},
    {SoundName::IndoorDoctor, "IndoorDoctor"},
    {SoundName::HitBomb, "HitBomb"},
    {SoundName::Warming, "Warming"},
    {SoundName::Shooting, "Shooting"},
    {SoundName::LeftFoot, "LeftFoot"},
    {SoundName::RightFoot, "RightFoot"},
    {SoundName::FlyBoost, "FlyBoost"},
    {SoundName::GetExp, "GetExp"},
    {SoundName::MissileExplode, "MissileExplode"},
    {SoundName::SpeedUp, "SpeedUp"},
    {SoundName::CuttleFish, "CuttleFish"},
    {SoundName::FireBall, "FireBall"},
    {SoundName::Mushroom, "Mushroom"},
    {SoundName::BananaSlip, "BananaSlip"},
    {SoundName::ShellShoot, "ShellShoot"},
    {SoundName::ShellHit, "ShellHit"},
    {SoundName::ShapeShift, "ShapeShift"},
    {SoundName::CarCrash, "CarCrash"},
    {SoundName::CarCrashFly, "CarCrashFly"},
    {SoundName::Lighting, "Lighting"},
    {SoundName::Drifting, "Drifting"},
    {SoundName::Stun, "Stun"},
    {SoundName::LastLap, "LastLap"},
    {SoundName::CommonGift, "CommonGift"},
}}};

/// The member name, which is also the audio item id of most sounds.
constexpr std::string_view SoundNameText(SoundName name) {
    return kSoundNameNames.NameOf(name);
}

/// The two music tracks: the menu scene's and the race scene's.
enum class MusicName {
    UIBackground = 0,
    GameBackground = 1,
};

inline constexpr EnumNames<MusicName, 2> kMusicNameNames{{{
    {MusicName::UIBackground, "UIBackground"},
    {MusicName::GameBackground, "GameBackground"},
}}};

constexpr std::string_view MusicNameText(MusicName name) {
    return kMusicNameNames.NameOf(name);
}
