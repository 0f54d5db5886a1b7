/*
 * Builds a level's resume snapshot in one message that is kept and refilled, drawing its nested
 * records from pools. GetRecoverData empties the last snapshot, turns pooling on and lets the
 * context fill the message; the Add and Set helpers attach pooled records while the flag is on and
 * let protobuf allocate otherwise. Protobuf treats an attached record as its own, so TakeBack and
 * ClearPools must detach pooled records before the message or a holder could delete them. Drop
 * tells the two kinds apart by asking the pool.
 */
#include "match3/engine/core/runtime/Recover.h"

#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Log.h"

namespace orvel::match3 {

namespace {

// A record handed back that is not the pool's own was added by plain code (the message owned it): it goes.
template <class T, class Pool> void Drop(T* item, const Pool& pool) {
    // A release call returns null for an unset field, hence the null test. A pooled record is only
    // detached here and is left for its pool's Clear to reset.
    if (item != nullptr && !pool.Owns(item)) {
        delete item;
    }
}

} // namespace

Recover::Recover() = default;

// The pooled records must leave the message before the members are destroyed; otherwise the
// message would delete records that the pools own.
Recover::~Recover() {
    TakeBack();
    ClearPools();
}

// The sum names every pool that ClearPools resets, so a new pool has to be added in both places.
size_t Recover::CreatedRecords() const {
    return m_ChipInfos.Created() + m_Layers.Created() + m_Groups.Created() + m_BirthPatterns.Created() +
           m_PatternGroups.Created() + m_BirthDatas.Created() + m_BirthPatternDatas.Created();
}

// The returned reference is to the one kept message, so the next call overwrites what an earlier
// caller still holds. Copy the snapshot if it has to last longer.
const PBLevelRecoverDef& Recover::GetRecoverData(const Context& context) {
    if (&context.GetRecover() != this) {
        // The components write through their context's Recover: this one's pools would stay unused.
        platform::log::Warning("[Match3] a resume snapshot taken through another level's Recover is not pooled");
    }
    if (!m_RecoverData) {
        m_RecoverData = std::make_unique<PBLevelRecoverDef>();
        m_RecoverData->mutable_level_data();
    }
    PBLevelDef* level = m_RecoverData->mutable_level_data();
    // The mutable accessors mark both submessages as present, even if nothing is written into them
    // afterwards.
    level->mutable_chessboard();
    level->mutable_level_goal();
    ClearDatas();
    // Pooling ends with the snapshot even when a component throws: a later plain fill into a caller's
    // record must never receive records the pools own.
    struct PoolingScope {
        bool& Flag;
        explicit PoolingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~PoolingScope() { Flag = false; }
    } scope(m_IsPooling);
    context.FillRecoverData(*m_RecoverData);
    return *m_RecoverData;
}

void Recover::ClearDatas() {
    // Detaching comes before resetting. In the other order a record could be handed out again
    // while the old snapshot still pointed to it. The board's cells stay in the message and lose
    // only their layers and birth point.
    TakeBack();
    ClearPools();
    if (!m_RecoverData) {
        return;
    }
    PBLevelDef* level = m_RecoverData->mutable_level_data();
    // Cleared repeated entries stay allocated inside the field and are reused by the next Add.
    level->clear_birth_blocks();
    level->clear_birth_rules();
    // The drop counts are not emptied: their keys are the level's capped chip ids, the same on every
    // snapshot, and each one is rewritten (emptying a map frees its nodes).
}

template <class T> void Recover::Release(google::protobuf::RepeatedPtrField<T>& field, const Pool<T>& pool) {
    // ReleaseLast hands each record out of the field. Clearing the field would instead keep the
    // records inside as spare elements for a later Add, so the message and the pool would both
    // hold them.
    while (!field.empty()) {
        Drop(field.ReleaseLast(), pool);
    }
}

void Recover::ReleaseChipInfo(PBChipInfo* info) {
    Drop(info, m_ChipInfos);
}

// Detaches only the records attached directly to the snapshot. Groups, patterns and chips nested
// in those records stay attached until ClearPools resets their holders.
void Recover::TakeBack() {
    if (!m_RecoverData) {
        return;
    }
    PBLevelRecoverDef& record = *m_RecoverData;
    PBLevelDef* level = record.mutable_level_data();
    for (config::PBCell& cell : *level->mutable_chessboard()->mutable_cells()) {
        Release(*cell.mutable_layers(), m_Layers);
        Drop(cell.release_birth_point(), m_BirthPatterns);
    }
    Release(*level->mutable_pattern_group(), m_PatternGroups);
    Release(*record.mutable_birth_datas(), m_BirthDatas);
    Release(*record.mutable_birth_pattern_datas(), m_BirthPatternDatas);
}

// The pools are cleared from holder to held: pattern groups, then patterns, then chip infos, with
// layers ahead of groups. Most resets go field by field, so a field added to one of these messages
// must be reset here too, or its old value shows up in a later snapshot.
void Recover::ClearPools() {
    // Records that hold pooled records give them back first; every reset leaves the record as new.
    m_Layers.Clear([this](PBCellLayer& layer) {
        Drop(layer.release_group_info(), m_Groups);
        layer.set_chip_id(0);
        layer.set_grade(0);
        layer.set_pattern_id(0);
    });
    m_PatternGroups.Clear([this](PBBirthPatternGroup& group) {
        group.set_pattern_type(0);
        Release(*group.mutable_patterns(), m_BirthPatterns);
    });
    m_BirthPatterns.Clear([this](PBBirthPattern& pattern) {
        pattern.set_pattern_id(0);
        pattern.set_pattern_type(0);
        Release(*pattern.mutable_chips(), m_ChipInfos);
        pattern.set_link(0);
        pattern.set_width(0);
        pattern.set_height(0);
    });
    m_BirthDatas.Clear([this](config::PBRecoverBirthData& data) {
        // The position record stays: it is rewritten in place.
        ReleaseChipInfo(data.release_fixed_birth_chip_info());
        data.set_loop_index(0);
        data.set_sequence_color(0);
        data.set_sequence_color_count(0);
        data.set_has_birth_count(0);
        Release(*data.mutable_modify_chips(), m_ChipInfos);
        ReleaseChipInfo(data.release_fuuu_birth_chip_info());
        Release(*data.mutable_fuuu_modify_chips(), m_ChipInfos);
        data.set_fuuu_has_birth_count(0);
    });
    m_BirthPatternDatas.Clear([this](config::PBRecoverBirthPattern& data) {
        ReleaseChipInfo(data.release_lastbirthchipinfo());
        data.set_pattern_id(0);
        data.set_pattern_type(0);
    });
    // Nothing in this file attaches pooled records to these two types, so a plain Clear is enough.
    // They come last because the resets above still detach them from their holders.
    m_Groups.Clear([](PBGroupInfo& group) { group.Clear(); });
    m_ChipInfos.Clear([](PBChipInfo& info) { info.Clear(); });
}

// --- pools ---

PBChipInfo& Recover::GetChipInfo(const PBChipInfo*) {
    // The pointer argument is not read. The record belongs to the pool and is not attached to any
    // message yet.
    return m_ChipInfos.Get();
}
PBCellLayer& Recover::GetLayerData() {
    return m_Layers.Get();
}
PBGroupInfo& Recover::GetGroupData() {
    return m_Groups.Get();
}
PBBirthPattern& Recover::GetBirthPatternData() {
    return m_BirthPatterns.Get();
}
PBBirthPatternGroup& Recover::GetPatternGroupData() {
    return m_PatternGroups.Get();
}
config::PBRecoverBirthData& Recover::GetRecoverBirthData() {
    return m_BirthDatas.Get();
}
config::PBRecoverBirthPattern& Recover::GetRecoverBirthPatternData() {
    return m_BirthPatternDatas.Get();
}

// --- writing helpers ---

PBCellLayer& Recover::AddLayer(config::PBCell& cell) {
    if (!m_IsPooling) {
        return *cell.add_layers();
    }
    PBCellLayer& layer = GetLayerData();
    // From here the message would delete the layer along with the cell, although the pool owns it;
    // TakeBack undoes this before the next fill.
    cell.mutable_layers()->AddAllocated(&layer);
    return layer;
}

void Recover::SetGroupInfo(PBCellLayer& layer, const PBGroupInfo& from) {
    if (!m_IsPooling) {
        *layer.mutable_group_info() = from;
        return;
    }
    // set_allocated_group_info deletes the group it replaces, so the old one is detached first: a
    // pooled one survives and a plain one is deleted by Drop.
    Drop(layer.release_group_info(), m_Groups);
    PBGroupInfo& group = GetGroupData();
    group.CopyFrom(from);
    layer.set_allocated_group_info(&group);
}

void Recover::AddLayerCopy(config::PBCell& cell, const PBCellLayer& from) {
    PBCellLayer& layer = AddLayer(cell);
    // Copied field by field because CopyFrom would allocate the group inside the layer and bypass
    // the pool. A source without a group leaves the copy without one.
    layer.set_chip_id(from.chip_id());
    layer.set_grade(from.grade());
    layer.set_pattern_id(from.pattern_id());
    if (from.has_group_info()) {
        SetGroupInfo(layer, from.group_info());
    }
}

PBBirthPattern& Recover::SetBirthPoint(config::PBCell& cell) {
    if (!m_IsPooling) {
        return *cell.mutable_birth_point();
    }
    // A second call for the same cell gives a newly taken record while pooling, but the existing
    // record with its old values otherwise. Callers should therefore write every field they rely
    // on. The three chip info setters below behave the same way.
    Drop(cell.release_birth_point(), m_BirthPatterns);
    PBBirthPattern& point = GetBirthPatternData();
    cell.set_allocated_birth_point(&point);
    return point;
}

PBChipInfo& Recover::AddChipInfo(google::protobuf::RepeatedPtrField<PBChipInfo>& field) {
    if (!m_IsPooling) {
        return *field.Add();
    }
    PBChipInfo& info = GetChipInfo();
    // While pooling, the field must be one that ClearPools releases into m_ChipInfos, such as a
    // pattern's chips or the modify chips of birth data. In another field the message would delete
    // a record the pool owns.
    field.AddAllocated(&info);
    return info;
}

PBChipInfo& Recover::SetFixedBirthChipInfo(config::PBRecoverBirthData& data) {
    if (!m_IsPooling) {
        return *data.mutable_fixed_birth_chip_info();
    }
    ReleaseChipInfo(data.release_fixed_birth_chip_info());
    PBChipInfo& info = GetChipInfo();
    data.set_allocated_fixed_birth_chip_info(&info);
    return info;
}

PBChipInfo& Recover::SetFuuuBirthChipInfo(config::PBRecoverBirthData& data) {
    if (!m_IsPooling) {
        return *data.mutable_fuuu_birth_chip_info();
    }
    ReleaseChipInfo(data.release_fuuu_birth_chip_info());
    PBChipInfo& info = GetChipInfo();
    data.set_allocated_fuuu_birth_chip_info(&info);
    return info;
}

PBChipInfo& Recover::SetLastBirthChipInfo(config::PBRecoverBirthPattern& data) {
    if (!m_IsPooling) {
        return *data.mutable_lastbirthchipinfo();
    }
    ReleaseChipInfo(data.release_lastbirthchipinfo());
    PBChipInfo& info = GetChipInfo();
    data.set_allocated_lastbirthchipinfo(&info);
    return info;
}

config::PBRecoverBirthData& Recover::AddBirthData(PBLevelRecoverDef& recover) {
    if (!m_IsPooling) {
        return *recover.add_birth_datas();
    }
    config::PBRecoverBirthData& data = GetRecoverBirthData();
    // TakeBack looks only at the kept snapshot, so while pooling the record passed in has to be
    // that one. The same holds for birth pattern data and pattern groups below.
    recover.mutable_birth_datas()->AddAllocated(&data);
    return data;
}

config::PBRecoverBirthPattern& Recover::AddBirthPatternData(PBLevelRecoverDef& recover) {
    if (!m_IsPooling) {
        return *recover.add_birth_pattern_datas();
    }
    config::PBRecoverBirthPattern& data = GetRecoverBirthPatternData();
    recover.mutable_birth_pattern_datas()->AddAllocated(&data);
    return data;
}

PBBirthPatternGroup& Recover::AddPatternGroup(PBLevelDef& level) {
    if (!m_IsPooling) {
        return *level.add_pattern_group();
    }
    PBBirthPatternGroup& group = GetPatternGroupData();
    level.mutable_pattern_group()->AddAllocated(&group);
    return group;
}

void Recover::AddPatternCopy(PBBirthPatternGroup& group, const PBBirthPattern& from) {
    PBBirthPattern* pattern = nullptr;
    if (m_IsPooling) {
        pattern = &GetBirthPatternData();
        group.mutable_patterns()->AddAllocated(pattern);
    } else {
        pattern = group.add_patterns();
    }
    pattern->set_pattern_id(from.pattern_id());
    pattern->set_pattern_type(from.pattern_type());
    for (const PBChipInfo& chip : from.chips()) {
        // Each chip goes through AddChipInfo so that it comes from the pool too; copying the whole
        // pattern with CopyFrom would allocate its chips outside it. CopyFrom is enough for a
        // single chip.
        AddChipInfo(*pattern->mutable_chips()).CopyFrom(chip);
    }
    pattern->set_link(from.link());
    pattern->set_width(from.width());
    pattern->set_height(from.height());
}

} // namespace orvel::match3
