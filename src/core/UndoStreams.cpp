#include "core/UndoStreams.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/Picture.h"

namespace {

inline void StoreNarrow(unsigned char* p, int width, std::uint64_t v) {
  switch (width) {
    case 1: *p = static_cast<unsigned char>(v); break;
    case 2: {
      const auto w = static_cast<std::uint16_t>(v);
      std::memcpy(p, &w, sizeof w);
      break;
    }
    case 4: {
      const auto w = static_cast<std::uint32_t>(v);
      std::memcpy(p, &w, sizeof w);
      break;
    }
    default: std::memcpy(p, &v, sizeof v);
  }
}

// The fewest bytes (1, 2, 4 or 8) that hold every value up to largest.
int WidthFor(std::uint64_t largest) {
  if (largest <= 0xFFu) return 1;
  if (largest <= 0xFFFFu) return 2;
  if (largest <= 0xFFFFFFFFu) return 4;
  return 8;
}

// The scratch the plans of the thread's packs share: kept between packs,
// so that each pack does not allocate its own, but given back after one of
// millions of values (a polygon of 10^7 points would hold 180 MB for good).
struct UndoPlanRoom {
  std::vector<double> table;
  std::vector<unsigned char> codes;
};
UndoPlanRoom& UndoPlanScratch() {
  thread_local UndoPlanRoom room;
  return room;
}
void KeepUndoPlanScratchSmall() {
  constexpr std::size_t kKeptValues = std::size_t{1} << 16;
  UndoPlanRoom& room = UndoPlanScratch();
  if (room.codes.capacity() > kKeptValues) std::vector<unsigned char>().swap(room.codes);
}

// The doubles of a run, coded against a table of its values when that
// saves a sixteenth of their room or more (see UndoPack). One pass: a value
// takes the next code when its place in a small map is free, so the
// values met first (a run's widths and scales come with its first record)
// hold the table, and a value whose place another holds stays as written.
// The plan points at the thread's scratch until the pack's block takes it.
struct DoublePlan {
  std::size_t n = 0;
  bool coded = false;
  std::size_t tableSize = 0, literals = 0, blocks = 0;
  const double* table = nullptr;
  const unsigned char* codes = nullptr;

  // The block's 8-byte words that the doubles take, and the bytes of the
  // codes (which go with the other bytes).
  std::size_t Words() const {
    return coded ? literals + tableSize + blocks + (blocks + 1) / 2 : n;
  }
  std::size_t CodeBytes() const { return coded ? n : 0; }
};

DoublePlan PlanDoubles(const std::vector<double>& doubles) {
  DoublePlan plan;
  const std::size_t n = plan.n = doubles.size();
  // Too few to gain from a table.
  if (n < 16) return plan;
  // The map: a value's place holds the run's stamp and its code. Kept
  // between runs, as every segment packs, so that no run clears it.
  constexpr int kPlaceBits = 12;
  thread_local std::unique_ptr<std::uint32_t[]> map(new std::uint32_t[1 << kPlaceBits]());
  thread_local std::uint32_t stamp = 0;
  if (++stamp == (1u << 24)) {
    std::memset(map.get(), 0, sizeof(std::uint32_t) << kPlaceBits);
    stamp = 1;
  }
  std::vector<double>& tableKept = UndoPlanScratch().table;
  std::vector<unsigned char>& codesKept = UndoPlanScratch().codes;
  tableKept.resize(255);
  codesKept.resize(std::max(codesKept.size(), n));
  std::uint32_t* const places = map.get();
  double* const table = tableKept.data();
  unsigned char* const codes = codesKept.data();
  const std::uint32_t mark = stamp << 8;
  std::size_t tableSize = 0, literals = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = doubles[i];
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    std::uint32_t& place = places[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits)];
    unsigned char code = 0;
    if ((place & ~0xFFu) == mark) {
      const unsigned char held = static_cast<unsigned char>(place & 0xFF);
      if (std::bit_cast<std::uint64_t>(table[held - 1]) == bits) code = held;
    } else if (tableSize < 255) {
      table[tableSize++] = v;
      code = static_cast<unsigned char>(tableSize);
      place = mark | code;
    }
    codes[i] = code;
    literals += code == 0;
  }
  const std::size_t blocks = (n + 63) / 64;
  const std::size_t codedBytes = n + (tableSize + literals) * sizeof(double) + blocks * 12;
  if (codedBytes * 16 >= n * sizeof(double) * 15) return plan;
  plan.coded = true;
  plan.tableSize = tableSize;
  plan.literals = literals;
  plan.blocks = blocks;
  plan.table = table;
  plan.codes = codes;
  return plan;
}

// Puts the planned doubles at words (DoublePlan::Words of them) and their
// codes at codeBytes.
void PlaceDoubles(UndoPack& p, const DoublePlan& plan, const std::vector<double>& doubles,
                  std::uint64_t* words, unsigned char* codeBytes) {
  double* const values = reinterpret_cast<double*>(words);
  p.doubleValues = values;
  if (!plan.coded) {
    if (plan.n > 0) std::memcpy(values, doubles.data(), plan.n * sizeof(double));
    return;
  }
  const std::size_t n = plan.n, blocks = plan.blocks;
  double* const table = values + plan.literals;
  auto* const bits = reinterpret_cast<std::uint64_t*>(table + plan.tableSize);
  auto* const before = reinterpret_cast<std::uint32_t*>(bits + blocks);
  p.tableSize = static_cast<std::int64_t>(plan.tableSize);
  p.literals = static_cast<std::int64_t>(plan.literals);
  // The literals, in order: the values their codes leave uncoded (read
  // again here rather than kept aside by the plan, which would hold a copy
  // of every value of a run of millions).
  if (plan.literals > 0)
    for (std::size_t i = 0, k = 0; i < n; ++i)
      if (plan.codes[i] == 0) values[k++] = doubles[i];
  std::memcpy(table, plan.table, plan.tableSize * sizeof(double));
  std::memcpy(codeBytes, plan.codes, n);
  std::uint32_t kept = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    before[b] = kept;
    std::uint64_t bitsOfBlock = 0;
    const std::size_t last = std::min(n, b * 64 + 64);
    for (std::size_t i = b * 64; i < last; ++i)
      bitsOfBlock |= static_cast<std::uint64_t>(plan.codes[i] == 0) << (i & 63);
    bits[b] = bitsOfBlock;
    kept += static_cast<std::uint32_t>(std::popcount(bitsOfBlock));
  }
  p.doubleTable = table;
  p.literalBits = bits;
  p.literalsBefore = before;
  p.doubleCodes = codeBytes;
}

template <class T>
std::int64_t VectorHeapBytes(const std::vector<T>& v) {
  return static_cast<std::int64_t>(v.capacity() * sizeof(T));
}

}  // namespace

void UndoStreams::Copy_Integers(std::int64_t from, std::int64_t n, std::int64_t* out) const {
  if (!pack_) {
    if (n > 0) std::memcpy(out, UD_TabInteger.vec().data() + from, static_cast<std::size_t>(n) * 8);
    return;
  }
  const UndoPack& p = *pack_;
  const unsigned char* at = p.bytes + from * p.intWidth;
  // One loop per width, so that each is a plain widening copy.
  switch (p.intWidth) {
    case 1:
      for (std::int64_t k = 0; k < n; ++k) out[k] = static_cast<std::int64_t>(p.intBase + at[k]);
      break;
    default:
      for (std::int64_t k = 0; k < n; ++k)
        out[k] = static_cast<std::int64_t>(p.intBase + UndoPackLoad(at + k * p.intWidth, p.intWidth));
  }
}

void UndoStreams::Copy_Doubles(std::int64_t from, std::int64_t n, double* out) const {
  if (const double* plain = DoubleData()) {
    if (n > 0) std::memcpy(out, plain + from, static_cast<std::size_t>(n) * sizeof(double));
    return;
  }
  for (std::int64_t k = 0; k < n; ++k) out[k] = pack_->Double(from + k);
}

void UndoStreams::Pack_From(UndoStreams& from) {
  auto p = std::make_shared<UndoPack>();
  const std::vector<std::int64_t>& ints = from.UD_TabInteger.vec();
  std::vector<double>& doubles = from.UD_TabDouble.vec();
  const std::vector<UndoFlag>& flags = from.UD_TabBoolean.vec();
  std::vector<QString>& strings = from.UD_TabString.vec();
  p->ints = static_cast<std::int64_t>(ints.size());
  p->doubles = static_cast<std::int64_t>(doubles.size());
  p->booleans = static_cast<std::int64_t>(flags.size());
  p->strings = static_cast<std::int64_t>(strings.size());

  std::uint64_t low = 0, high = 0;
  if (!ints.empty()) {
    std::int64_t lo = ints[0], hi = ints[0];
    for (std::int64_t v : ints) {
      lo = v < lo ? v : lo;
      hi = v > hi ? v : hi;
    }
    low = static_cast<std::uint64_t>(lo);
    high = static_cast<std::uint64_t>(hi);
  }
  p->intBase = low;
  p->intWidth = WidthFor(high - low);
  std::size_t real = 0;
  for (const QString& text : strings) real += text.isEmpty() ? 0 : 1;
  p->codeWidth = WidthFor(real + 1);

  const std::size_t byteCount = ints.size() * static_cast<std::size_t>(p->intWidth) + flags.size() +
                                strings.size() * static_cast<std::size_t>(p->codeWidth);
  const DoublePlan plan = PlanDoubles(doubles);
  // A long run of doubles no table codes is taken whole from the writer,
  // when it holds little more room than it needs: copied, it would be held
  // twice at once (an outline of millions of points).
  constexpr std::size_t kTakenFrom = std::size_t{1} << 16;
  const bool taken = !plan.coded && doubles.size() >= kTakenFrom &&
                     doubles.capacity() - doubles.size() <= doubles.size() / 16;
  if (taken) {
    p->ownDoubles = std::move(doubles);
    doubles.clear();
  }
  // The doubles' words, then the doubles' codes and the other bytes.
  const std::size_t doubleWords = taken ? 0 : plan.Words();
  const std::size_t words = doubleWords + (plan.CodeBytes() + byteCount + 7) / 8;
  p->storage = std::make_unique_for_overwrite<std::uint64_t[]>(words == 0 ? 1 : words);
  std::uint64_t* const block = p->storage.get();
  unsigned char* const codeBytes = reinterpret_cast<unsigned char*>(block + doubleWords);
  unsigned char* at = codeBytes + plan.CodeBytes();
  p->bytes = at;
  if (p->intWidth == 1) {
    for (std::int64_t v : ints) *at++ = static_cast<unsigned char>(static_cast<std::uint64_t>(v) - low);
  } else {
    for (std::int64_t v : ints) {
      StoreNarrow(at, p->intWidth, static_cast<std::uint64_t>(v) - low);
      at += p->intWidth;
    }
  }
  for (const UndoFlag& f : flags) *at++ = f.value ? 1 : 0;
  p->texts.reserve(real);
  for (QString& text : strings) {
    std::uint64_t code = 0;
    if (text.isNull()) {
      code = 0;
    } else if (text.isEmpty()) {
      code = 1;
      if (p->emptyText.isNull()) p->emptyText = text;
    } else {
      code = p->texts.size() + 2;
      p->texts.push_back(std::move(text));
    }
    StoreNarrow(at, p->codeWidth, code);
    at += p->codeWidth;
  }

  if (taken)
    p->doubleValues = p->ownDoubles.data();
  else
    PlaceDoubles(*p, plan, doubles, block, codeBytes);
  KeepUndoPlanScratchSmall();
  std::vector<Ref<Picture>>& pictures = from.UD_TabPicture.vec();
  p->pictures.assign(std::make_move_iterator(pictures.begin()), std::make_move_iterator(pictures.end()));
  std::vector<UndoHeld>& held = from.UD_TabHeld.vec();
  p->held.assign(std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));

  UD_TabInteger.vec() = {};
  UD_TabDouble.vec() = {};
  UD_TabBoolean.vec() = {};
  UD_TabString.vec() = {};
  UD_TabPicture.vec() = {};
  UD_TabHeld.vec() = {};
  pack_ = std::move(p);
}

void UndoStreams::Unpack() {
  if (!pack_) return;
  const std::shared_ptr<const UndoPack> p = std::move(pack_);
  std::vector<std::int64_t>& ints = UD_TabInteger.vec();
  ints.resize(static_cast<std::size_t>(p->ints));
  for (std::int64_t i = 0; i < p->ints; ++i) ints[static_cast<std::size_t>(i)] = p->Integer(i);
  std::vector<double>& doubles = UD_TabDouble.vec();
  doubles.resize(static_cast<std::size_t>(p->doubles));
  for (std::int64_t i = 0; i < p->doubles; ++i) doubles[static_cast<std::size_t>(i)] = p->Double(i);
  for (std::int64_t i = 0; i < p->booleans; ++i) UD_TabBoolean.Append(p->Flags()[i] != 0);
  for (std::int64_t i = 0; i < p->strings; ++i) UD_TabString.Append(p->Text(i));
  UD_TabPicture.vec() = p->pictures;
  UD_TabHeld.vec() = p->held;
}

UndoStreamBytes UndoStreams::Heap_Bytes() const {
  UndoStreamBytes b;
  b.ints = VectorHeapBytes(UD_TabInteger.vec());
  b.doubles = VectorHeapBytes(UD_TabDouble.vec());
  b.booleans = VectorHeapBytes(UD_TabBoolean.vec());
  b.strings = VectorHeapBytes(UD_TabString.vec());
  b.pictures = VectorHeapBytes(UD_TabPicture.vec()) + VectorHeapBytes(UD_TabHeld.vec());
  if (pack_) {
    const UndoPack& p = *pack_;
    b.other = static_cast<std::int64_t>(sizeof(UndoPack));
    b.ints += p.ints * p.intWidth;
    if (p.doubleCodes) {
      const std::int64_t blocks = (p.doubles + 63) / 64;
      b.doubles += p.doubles + (p.tableSize + p.literals) * static_cast<std::int64_t>(sizeof(double)) +
                   blocks * 12;
    } else {
      b.doubles += p.doubles * static_cast<std::int64_t>(sizeof(double));
    }
    b.booleans += p.booleans;
    b.strings += p.strings * p.codeWidth + VectorHeapBytes(p.texts);
    b.pictures += VectorHeapBytes(p.pictures) + VectorHeapBytes(p.held);
  }
  return b;
}

// Each read takes the value first and moves the cursor only once it has it,
// so a read past the end leaves the cursor where it was.
QString UndoStreams::ReadString() {
  QString value = Source().StringAt(i_str);
  ++i_str;
  return value;
}

Ref<Picture> UndoStreams::ReadPicture() {
  Ref<Picture> value = Source().PictureAt(i_pict);
  ++i_pict;
  return value;
}

UndoHeld UndoStreams::ReadHeld() {
  UndoHeld value = Source().HeldAt(i_held);
  ++i_held;
  return value;
}
