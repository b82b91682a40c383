#include "uProductRecord.h"

#include "MVInUseFactor.h"
#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "WWHR.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBoilerMakerRecord.h"
#include "uMVHRDuctRecord.h"

#include <atomic>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VUV_POISON_ENTRY(At, Bytes) ASAN_POISON_MEMORY_REGION(At, Bytes)
#else
#define VUV_POISON_ENTRY(At, Bytes) ((void)(At), (void)(Bytes))
#endif

namespace {

using C = TProductRecordClass;

// Where a record keeps what the entry gives: its index, and its table header, line and model
// (null for a text it does not keep).
template <class T> int IndexOf(const T &Record) {
  if constexpr (requires { Record.Index(); })
    return Record.Index();
  else if constexpr (requires { Record.Index; })
    return Record.Index;
  else
    return 0; // tables keyed by other fields (fuel prices, costs, postcodes, in-use factors)
}
template <class T> const QString *TableOf(const T &Record) {
  if constexpr (requires { Record.TableStr(); })
    return &Record.TableStr();
  else if constexpr (requires { Record.TableStr; })
    return &Record.TableStr;
  else
    return nullptr;
}
template <class T> const QString *OriginalOf(const T &Record) {
  if constexpr (requires { Record.OriginalStr(); })
    return &Record.OriginalStr();
  else
    return &Record.OriginalStr;
}
template <class T> const QString *ModelOf(const T &Record) {
  if constexpr (requires { Record.Model(); })
    return &Record.Model();
  else if constexpr (requires { Record.Model; })
    return &Record.Model;
  else
    return nullptr;
}

// The manufacturer name of the maker records; null for the others.
template <class T> const QString *NameOf(const T &Record) {
  if constexpr (std::is_same_v<T, TBoilerMaker> || std::is_same_v<T, TBoilerMaker2005>)
    return &Record.Name;
  else
    return nullptr;
}

// The record of class T of a line; the classes read from the line alone take no table header.
// Returned as it is made, so that it is built where it is to live.
template <class T> T LineRecord(const QString &Table, const QString &Line) {
  if constexpr (std::is_constructible_v<T, const QString &, const QString &>)
    return T(Table, Line);
  else
    return T(Line);
}

// Calls Do.template operator()<T>() with the record class T that RecordClass stands for.
template <class TDo> void WithRecordClass(C RecordClass, TDo &&Do) {
  switch (RecordClass) {
  case C::TBoilerMaker:
    return Do.template operator()<TBoilerMaker>();
  case C::TBoilerMaker2005:
    return Do.template operator()<TBoilerMaker2005>();
  case C::TBoiler:
    return Do.template operator()<TBoiler>();
  case C::TBoiler2005:
    return Do.template operator()<TBoiler2005>();
  case C::TBoiler2009:
    return Do.template operator()<TBoiler2009>();
  case C::TBoilerSap10:
    return Do.template operator()<TBoilerSap10>();
  case C::TCentralMEV_MVHR:
    return Do.template operator()<TCentralMEV_MVHR>();
  case C::TCentralMEV_MVHR_2009:
    return Do.template operator()<TCentralMEV_MVHR_2009>();
  case C::TCentralMEV_MVHR_SAP10:
    return Do.template operator()<TCentralMEV_MVHR_SAP10>();
  case C::TDeCentralMEV:
    return Do.template operator()<TDeCentralMEV>();
  case C::TDeCentralMEV_2009:
    return Do.template operator()<TDeCentralMEV_2009>();
  case C::TDeCentralMEV_SAP10:
    return Do.template operator()<TDeCentralMEV_SAP10>();
  case C::TMVHRDuct_2012:
    return Do.template operator()<TMVHRDuct_2012>();
  case C::TMVInUseFactor:
    return Do.template operator()<TMVInUseFactor>();
  case C::TFGHR:
    return Do.template operator()<TFGHR>();
  case C::TWWHR:
    return Do.template operator()<TWWHR>();
  case C::THeatPump2009:
    return Do.template operator()<THeatPump2009>();
  case C::THeatPumpSAP10:
    return Do.template operator()<THeatPumpSAP10>();
  case C::THeatingControl:
    return Do.template operator()<THeatingControl>();
  case C::THeatingControlSAP10:
    return Do.template operator()<THeatingControlSAP10>();
  case C::TComHeatingNetwork:
    return Do.template operator()<TComHeatingNetwork>();
  case C::TComHeatingNetwork_DB_SAP10:
    return Do.template operator()<TComHeatingNetwork_DB_SAP10>();
  case C::TTable191Fuel2005:
    return Do.template operator()<TTable191Fuel2005>();
  case C::TTable181Cost:
    return Do.template operator()<TTable181Cost>();
  case C::TTable171PostcodeRegion:
    return Do.template operator()<TTable171PostcodeRegion>();
  case C::TTable171PostcodeRegion2012:
    return Do.template operator()<TTable171PostcodeRegion2012>();
  }
  throw EProductLineError("Unknown product record class");
}

} // namespace

QString ProductRecordClassName(TProductRecordClass RecordClass) {
  switch (RecordClass) {
  case C::TBoilerMaker:
    return QStringLiteral("TBoilerMaker");
  case C::TBoilerMaker2005:
    return QStringLiteral("TBoilerMaker2005");
  case C::TBoiler:
    return QStringLiteral("TBoiler");
  case C::TBoiler2005:
    return QStringLiteral("TBoiler2005");
  case C::TBoiler2009:
    return QStringLiteral("TBoiler2009");
  case C::TBoilerSap10:
    return QStringLiteral("TBoilerSap10");
  case C::TCentralMEV_MVHR:
    return QStringLiteral("TCentralMEV_MVHR");
  case C::TCentralMEV_MVHR_2009:
    return QStringLiteral("TCentralMEV_MVHR_2009");
  case C::TCentralMEV_MVHR_SAP10:
    return QStringLiteral("TCentralMEV_MVHR_SAP10");
  case C::TDeCentralMEV:
    return QStringLiteral("TDeCentralMEV");
  case C::TDeCentralMEV_2009:
    return QStringLiteral("TDeCentralMEV_2009");
  case C::TDeCentralMEV_SAP10:
    return QStringLiteral("TDeCentralMEV_SAP10");
  case C::TMVHRDuct_2012:
    return QStringLiteral("TMVHRDuct_2012");
  case C::TMVInUseFactor:
    return QStringLiteral("TMVInUseFactor");
  case C::TFGHR:
    return QStringLiteral("TFGHR");
  case C::TWWHR:
    return QStringLiteral("TWWHR");
  case C::THeatPump2009:
    return QStringLiteral("THeatPump2009");
  case C::THeatPumpSAP10:
    return QStringLiteral("THeatPumpSAP10");
  case C::THeatingControl:
    return QStringLiteral("THeatingControl");
  case C::THeatingControlSAP10:
    return QStringLiteral("THeatingControlSAP10");
  case C::TComHeatingNetwork:
    return QStringLiteral("TComHeatingNetwork");
  case C::TComHeatingNetwork_DB_SAP10:
    return QStringLiteral("TComHeatingNetwork_DB_SAP10");
  case C::TTable191Fuel2005:
    return QStringLiteral("TTable191Fuel2005");
  case C::TTable181Cost:
    return QStringLiteral("TTable181Cost");
  case C::TTable171PostcodeRegion:
    return QStringLiteral("TTable171PostcodeRegion");
  case C::TTable171PostcodeRegion2012:
    return QStringLiteral("TTable171PostcodeRegion2012");
  }
  return QString();
}

namespace {

// A load makes thousands of entries of about a kilobyte each, past the sizes the allocator
// keeps ready: each would take a trip through its bins (and, with small blocks freed before,
// a sweep of them). So the entries a thread makes are carved in turn from blocks of their
// own, each block freed with the last entry in it, whichever thread frees that.
struct alignas(std::max_align_t) TEntryBlock {
  // Entries in the block, and one more while it is the block a thread carves from.
  std::atomic<std::size_t> Live{1};
  std::size_t Used = 0; // bytes handed out; only the thread that carves from it changes this
  std::size_t Capacity;

  explicit TEntryBlock(std::size_t Bytes) : Capacity(Bytes) {}
  char *Data() { return reinterpret_cast<char *>(this + 1); }

  static TEntryBlock *Make(std::size_t Bytes) {
    return new (::operator new(sizeof(TEntryBlock) + Bytes)) TEntryBlock(Bytes);
  }
  static void Release(TEntryBlock *Block) noexcept {
    if (Block && Block->Live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      Block->~TEntryBlock();
      ::operator delete(Block);
    }
  }
};

// Stands before each entry: the block it was carved from and the bytes carved.
struct alignas(std::max_align_t) TEntryHead {
  TEntryBlock *Block;
  std::size_t Bytes;
};

constexpr std::size_t EntryBlockBytes = 64 * 1024;

// The block this thread carves from; the thread's hold on it ends with the thread.
struct TCarvingBlock {
  TEntryBlock *Block = nullptr;
  ~TCarvingBlock() { TEntryBlock::Release(Block); }
};
thread_local TCarvingBlock CarvingBlock;

void *AllocateEntry(std::size_t Size) {
  constexpr std::size_t align = alignof(std::max_align_t);
  const std::size_t bytes = sizeof(TEntryHead) + (Size + align - 1) / align * align;
  TEntryBlock *block = nullptr;
  if (bytes > EntryBlockBytes / 4) {
    block = TEntryBlock::Make(bytes); // a block of its own, its one hold that of the entry
  } else {
    TEntryBlock *&carving = CarvingBlock.Block;
    if (!carving || carving->Capacity - carving->Used < bytes) {
      TEntryBlock *next = TEntryBlock::Make(EntryBlockBytes);
      TEntryBlock::Release(carving);
      carving = next;
    }
    block = carving;
    block->Live.fetch_add(1, std::memory_order_relaxed);
  }
  char *at = block->Data() + block->Used;
  block->Used += bytes;
  new (at) TEntryHead{block, bytes};
  return at + sizeof(TEntryHead);
}

void FreeEntry(void *Entry) noexcept {
  if (!Entry)
    return;
  auto *head = reinterpret_cast<TEntryHead *>(static_cast<char *>(Entry) - sizeof(TEntryHead));
  TEntryBlock *block = head->Block;
  // The sanitizer still sees a use or a second free of an entry whose block lives on.
  VUV_POISON_ENTRY(head, head->Bytes);
  TEntryBlock::Release(block);
}

} // namespace

// An entry and its record in one allocation, carved from a block of entries.
template <class T> class TProductRecordWith final : public TProductRecord {
public:
  TProductRecordWith(TProductRecordClass RecordClass, const QString &Table, const QString &Line)
      : TProductRecord(RecordClass), FLineRecord(LineRecord<T>(Table, Line)) {
    Attach(FLineRecord, Table);
  }

  static void *operator new(std::size_t Size) {
    static_assert(alignof(TProductRecordWith) <= alignof(std::max_align_t));
    return AllocateEntry(Size);
  }
  static void operator delete(void *Entry) noexcept { FreeEntry(Entry); }

private:
  T FLineRecord;
};

template <class T> void TProductRecord::Attach(T &Record, const QString &Table) {
  FRecord = &Record;
  FIndex = IndexOf(Record);
  // A record that keeps no table header has the entry keep it.
  if (const QString *table = TableOf(Record))
    FTable = table;
  else
    FTableStr = Table;
  FOriginal = OriginalOf(Record);
  if (const QString *model = ModelOf(Record))
    FModelText = model;
  if (const QString *name = NameOf(Record))
    FName = *name;
}

TProductRecord::TProductRecord(TProductRecordClass RecordClass, const QString &Table,
                               const QString &Line)
    : FRecordClass(RecordClass) {
  try {
    WithRecordClass(RecordClass, [&]<class T>() {
      auto *record = new T(LineRecord<T>(Table, Line));
      FOwnedRecord.reset(record);
      Attach(*record, Table);
    });
  } catch (const std::exception &e) {
    throw EProductLineError(e.what());
  }
}

std::unique_ptr<TProductRecord> TProductRecord::Make(TProductRecordClass RecordClass,
                                                     const QString &Table, const QString &Line) {
  std::unique_ptr<TProductRecord> entry;
  try {
    WithRecordClass(RecordClass, [&]<class T>() {
      entry = std::make_unique<TProductRecordWith<T>>(RecordClass, Table, Line);
    });
  } catch (const std::exception &e) {
    throw EProductLineError(e.what());
  }
  return entry;
}

TProductRecord::~TProductRecord() = default;
