#pragma once
// "Data/ModelData": the playable characters with their cars. Row id = type x 100 + level; each
// type has five rows, levels 1 to 5. An id of level 0 (a type not owned yet) reads as level 1.
#include <string>

#include "data/IData.h"
#include "data/SingletonBase.h"

class ModelData : public IData, public SingletonBase<ModelData> {
public:
    using SingletonBase<ModelData>::Instance;
    using IData::GetProperty;

    /// Reads level-0 ids as level 1; every accessor goes through here.
    const std::string& GetProperty(std::string_view name, int id) const override;
    /// The id as the table reads it (level 0 becomes level 1).
    static int GetValidId(int id) { return id % 100 == 0 ? id + 1 : id; }

    const std::string& GetName(int id) const { return GetProperty("Name", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    /// Offered in the menus (read on the level-1 row).
    bool GetIsUse(int id) const { return GetBool("IsUse", id); }
    int GetMaxLevel(int id) const { return GetInt("MaxLevel", id); }
    /// Character-and-car template, and the robot form's template.
    const std::string& GetTemplateName(int id) const { return GetProperty("TemplateName", id); }
    const std::string& GetMechaTemplateName(int id) const { return GetProperty("MechaTemplateName", id); }
    const std::string& GetPlayerIcon(int id) const { return GetProperty("PlayerIcon", id); }
    const std::string& GetRoleIcon(int id) const { return GetProperty("RoleIcon", id); }
    /// Voice played when the model is shown; sound played when it shape-shifts.
    const std::string& GetValtmanSound(int id) const { return GetProperty("ValtmanSound", id); }
    const std::string& GetChangeSound(int id) const { return GetProperty("ChangeSound", id); }
    /// "Coin" or "Jewel": currency of the price at this row's level (level 0: the summon price).
    const std::string& GetUpgradeCostType(int id) const { return GetProperty("UpgradeCostType", id); }
    int GetUpgradeCost(int id) const { return GetInt("UpgradeCost", id); }
    const std::string& GetZhaohuanCostType(int id) const { return GetUpgradeCostType(id); }
    int GetZhaohuanCost(int id) const { return GetUpgradeCost(id); }
    /// Top speed (track units per second) and acceleration (per physics step) of the player's car.
    float GetRunSpeed(int id) const { return GetFloat("RunSpeed", id); }
    float GetAcceleration(int id) const { return GetFloat("Acceleration", id); }
    /// The same when the model drives as an opponent.
    float GetOppRunSpeed(int id) const { return GetFloat("OppRunSpeed", id); }
    float GetOppAcceleration(int id) const { return GetFloat("OppAccleration", id); }
    /// Seconds the robot form lasts.
    float GetShapeTime(int id) const { return GetFloat("ShapeTime", id); }
    /// Level from which the type's special skill works.
    int GetSkillLevel(int id) const { return GetInt("SkillLevel", id); }
    const std::string& GetLevelSkill(int id) const { return GetProperty("LevelSkill", id); }
    const std::string& GetLevelSkillIcon(int id) const { return GetProperty("LevelSkillIcon", id); }
    const std::string& GetLevelSkillDesc(int id) const { return GetProperty("LevelSkillDesc", id); }

    /// Values at the next level (at the highest level: that level's).
    float GetNextRunSpeed(int id) const { return GetFloat("RunSpeed", NextId(id)); }
    float GetNextAcceleration(int id) const { return GetFloat("Acceleration", NextId(id)); }
    float GetNextShapeTime(int id) const { return GetFloat("ShapeTime", NextId(id)); }
    /// Values at the type's highest level.
    float GetMaxRunSpeed(int id) const { return GetFloat("RunSpeed", MaxId(id)); }
    float GetMaxAcceleration(int id) const { return GetFloat("Acceleration", MaxId(id)); }
    float GetMaxShapeTime(int id) const { return GetFloat("ShapeTime", MaxId(id)); }

    /// Number of types among 1 .. DataRow / 5 whose level-1 row says "IsUse".
    int GetUseModelDataCount() const;

private:
    friend class SingletonBase<ModelData>;
    ModelData() { InitData("Data/ModelData"); }
    int NextId(int id) const;
    int MaxId(int id) const { return (id / 100) * 100 + GetMaxLevel(id); }
};
