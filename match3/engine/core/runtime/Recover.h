#pragma once
// The resume snapshot of one level: GetRecoverData writes the level's Context into one PBLevelRecoverDef
// that lives as long as the Context and is overwritten in place by every later snapshot.
//
// Pooling: the records of the seven kinds below are created once and handed out again by every later
// snapshot. A pooled record belongs to its pool, never to the message it is placed in: while a snapshot is
// written (IsPooling) the Add/Set helpers hand the record over with AddAllocated/set_allocated, and
// ClearDatas takes every one back (ReleaseLast/release) before the next snapshot. Outside a snapshot, the
// same helpers just add to the message they are given, so Context::FillRecoverData also writes into any
// record of the caller's.
//
// The cell records and goal records of the level copy are not pooled: they stay in the record and are
// resized with EnsureSize.

#include "match3/engine/core/config/ConfigTypes.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace orvel::match3 {

class Context;

class Recover {
public:
    // Records created once and handed out again after Clear. Get returns the record at the index (created
    // and appended when the index has reached the end) and advances the index; Clear resets every record
    // created so far by its type's rule and goes back to the first.
    template <class T> class Pool {
    public:
        T& Get() {
            if (m_Index == m_Items.size()) {
                m_Items.push_back(std::make_unique<T>());
                T* item = m_Items.back().get();
                m_Sorted.insert(std::lower_bound(m_Sorted.begin(), m_Sorted.end(), item), item);
            }
            return *m_Items[m_Index++];
        }
        template <class Reset> void Clear(Reset reset) {
            for (const std::unique_ptr<T>& item : m_Items) {
                reset(*item);
            }
            m_Index = 0;
        }
        // Whether the record is one of this pool's.
        bool Owns(const T* item) const { return std::binary_search(m_Sorted.begin(), m_Sorted.end(), item); }
        size_t Created() const { return m_Items.size(); }
        size_t HandedOut() const { return m_Index; }

    private:
        std::vector<std::unique_ptr<T>> m_Items;
        std::vector<T*> m_Sorted;
        size_t m_Index = 0;
    };

    Recover();
    Recover(const Recover&) = delete;
    Recover& operator=(const Recover&) = delete;
    // Takes the pooled records back from the record before either goes.
    ~Recover();

    // Builds the snapshot of the context and returns it. The same record is returned by every call and
    // overwritten by the next one: a caller that keeps a snapshot copies it.
    const PBLevelRecoverDef& GetRecoverData(const Context& context);
    // Prepares the record for a new snapshot: the pooled records go back to their pools; every cell record
    // of the level copy loses its layers and birth point (the cell records stay); the level's spawn blocks,
    // spawn rules and pattern groups and the record's birth data and pattern data are emptied.
    void ClearDatas();

    // Appends records until `field` has `size` entries, or removes entries from its end until it has `size`;
    // the entries that stay are the same objects.
    template <class T> static void EnsureSize(google::protobuf::RepeatedPtrField<T>& field, int size) {
        while (field.size() > size) {
            field.RemoveLast();
        }
        field.Reserve(size);
        while (field.size() < size) {
            field.Add();
        }
    }

    // True while GetRecoverData writes its own record.
    bool IsPooling() const { return m_IsPooling; }

    // --- the next record of each kind from its pool (the chip info argument is not used) ---

    PBChipInfo& GetChipInfo(const PBChipInfo* info = nullptr);
    PBCellLayer& GetLayerData();
    PBGroupInfo& GetGroupData();
    PBBirthPattern& GetBirthPatternData();
    PBBirthPatternGroup& GetPatternGroupData();
    config::PBRecoverBirthData& GetRecoverBirthData();
    config::PBRecoverBirthPattern& GetRecoverBirthPatternData();

    // --- writing helpers for the components: pooled while IsPooling, plain adds otherwise ---

    PBCellLayer& AddLayer(config::PBCell& cell);
    // A layer equal to `from`, its group info included.
    void AddLayerCopy(config::PBCell& cell, const PBCellLayer& from);
    void SetGroupInfo(PBCellLayer& layer, const PBGroupInfo& from);
    PBBirthPattern& SetBirthPoint(config::PBCell& cell);
    PBChipInfo& AddChipInfo(google::protobuf::RepeatedPtrField<PBChipInfo>& field);
    PBChipInfo& SetFixedBirthChipInfo(config::PBRecoverBirthData& data);
    PBChipInfo& SetFuuuBirthChipInfo(config::PBRecoverBirthData& data);
    PBChipInfo& SetLastBirthChipInfo(config::PBRecoverBirthPattern& data);
    config::PBRecoverBirthData& AddBirthData(PBLevelRecoverDef& recover);
    config::PBRecoverBirthPattern& AddBirthPatternData(PBLevelRecoverDef& recover);
    PBBirthPatternGroup& AddPatternGroup(PBLevelDef& level);
    // A pattern equal to `from` (its chip list included) appended to the group.
    void AddPatternCopy(PBBirthPatternGroup& group, const PBBirthPattern& from);

    // --- pool sizes, for tests ---

    const Pool<PBChipInfo>& ChipInfos() const { return m_ChipInfos; }
    const Pool<PBCellLayer>& Layers() const { return m_Layers; }
    const Pool<PBGroupInfo>& Groups() const { return m_Groups; }
    const Pool<PBBirthPattern>& BirthPatterns() const { return m_BirthPatterns; }
    const Pool<PBBirthPatternGroup>& PatternGroups() const { return m_PatternGroups; }
    const Pool<config::PBRecoverBirthData>& BirthDatas() const { return m_BirthDatas; }
    const Pool<config::PBRecoverBirthPattern>& BirthPatternDatas() const { return m_BirthPatternDatas; }
    // Every record the pools created so far.
    size_t CreatedRecords() const;

private:
    // Gives every pooled record back: from the record first, then from the pooled records that hold others.
    void TakeBack();
    void ClearPools();
    template <class T> void Release(google::protobuf::RepeatedPtrField<T>& field, const Pool<T>& pool);
    void ReleaseChipInfo(PBChipInfo* info);

    std::unique_ptr<PBLevelRecoverDef> m_RecoverData;
    bool m_IsPooling = false;
    Pool<PBChipInfo> m_ChipInfos;
    Pool<PBCellLayer> m_Layers;
    Pool<PBGroupInfo> m_Groups;
    Pool<PBBirthPattern> m_BirthPatterns;
    Pool<PBBirthPatternGroup> m_PatternGroups;
    Pool<config::PBRecoverBirthData> m_BirthDatas;
    Pool<config::PBRecoverBirthPattern> m_BirthPatternDatas;
};

} // namespace orvel::match3
