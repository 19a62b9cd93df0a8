#include "objects/Undo_Data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

#include "core/RecordKind.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/ObjectPrefetch.h"
#include "objects/Objet_Dessin.h"
#include "platform/LargeBlocks.h"
#include "platform/Picture.h"

void Undo_Data::Init_Compteurs() { Read_From(nullptr); }

UndoRecordStart Undo_Data::Ends(const UndoStreams& s) {
  return {s.IntegerCount(), s.DoubleCount(), s.BooleanCount(),
          s.StringCount(),  s.PictureCount(), s.HeldCount()};
}

UndoRecordStart Undo_Data::Written_End() const { return Ends(*this); }

UndoRecordStart Undo_Data::Cursors() const {
  return {i_int, i_doub, i_bool, i_str, i_pict, i_held};
}

namespace {

// Whether [aFrom, aTo) of a stream of aCount values and [bFrom, bTo) of one
// of bCount are ranges inside them of the same length.
bool SameLengthRanges(std::int64_t aCount, std::int64_t aFrom, std::int64_t aTo,
                      std::int64_t bCount, std::int64_t bFrom, std::int64_t bTo) {
  return aFrom >= 0 && aFrom <= aTo && aTo <= aCount && bFrom >= 0 && bFrom <= bTo &&
         bTo <= bCount && aTo - aFrom == bTo - bFrom;
}

// n values at a and b compared byte for byte: integers, doubles bit for bit
// (-0 and 0 draw alike but are not the same value; a NaN is itself) and
// flags.
bool SameBytes(const void* a, const void* b, std::int64_t n, std::size_t size) {
  return n == 0 || std::memcmp(a, b, static_cast<std::size_t>(n) * size) == 0;
}

// Integers of two streams, plain or packed; packed ones are decoded a block
// at a time.
bool SameIntegers(const UndoStreams& a, std::int64_t aFrom, std::int64_t aTo,
                  const UndoStreams& b, std::int64_t bFrom, std::int64_t bTo) {
  if (!SameLengthRanges(a.IntegerCount(), aFrom, aTo, b.IntegerCount(), bFrom, bTo)) return false;
  const std::int64_t n = aTo - aFrom;
  const std::int64_t* pa = a.IntegerData();
  const std::int64_t* pb = b.IntegerData();
  if (pa && pb) return SameBytes(pa + aFrom, pb + bFrom, n, sizeof(std::int64_t));
  // A packed run against the scratch, as every shared run is checked: its
  // one-byte offsets compared as they stand.
  const UndoPack* packed = pa ? b.Pack() : a.Pack();
  if ((pa || pb) && packed->intWidth == 1) {
    const std::int64_t* plain = pa ? pa + aFrom : pb + bFrom;
    const unsigned char* offsets = packed->bytes + (pa ? bFrom : aFrom);
    std::uint64_t differ = 0;
    for (std::int64_t k = 0; k < n; ++k)
      differ |= (packed->intBase + offsets[k]) ^ static_cast<std::uint64_t>(plain[k]);
    return differ == 0;
  }
  constexpr std::int64_t kBlock = 64;
  std::int64_t blockA[kBlock], blockB[kBlock];
  for (std::int64_t k = 0; k < n; k += kBlock) {
    const std::int64_t m = std::min(kBlock, n - k);
    const std::int64_t* xa = pa ? pa + aFrom + k : blockA;
    const std::int64_t* xb = pb ? pb + bFrom + k : blockB;
    if (!pa) a.Copy_Integers(aFrom + k, m, blockA);
    if (!pb) b.Copy_Integers(bFrom + k, m, blockB);
    if (!SameBytes(xa, xb, m, sizeof(std::int64_t))) return false;
  }
  return true;
}

// Doubles of two streams bit for bit, plain or coded; coded ones are
// decoded a block at a time.
bool SameDoubles(const UndoStreams& a, std::int64_t aFrom, const UndoStreams& b,
                 std::int64_t bFrom, std::int64_t n) {
  const double* pa = a.DoubleData();
  const double* pb = b.DoubleData();
  if (pa && pb) return SameBytes(pa + aFrom, pb + bFrom, n, sizeof(double));
  constexpr std::int64_t kBlock = 64;
  double blockA[kBlock], blockB[kBlock];
  for (std::int64_t k = 0; k < n; k += kBlock) {
    const std::int64_t m = std::min(kBlock, n - k);
    const double* xa = pa ? pa + aFrom + k : blockA;
    const double* xb = pb ? pb + bFrom + k : blockB;
    if (!pa) a.Copy_Doubles(aFrom + k, m, blockA);
    if (!pb) b.Copy_Doubles(bFrom + k, m, blockB);
    if (!SameBytes(xa, xb, m, sizeof(double))) return false;
  }
  return true;
}

// Texts with their nullness; one text held twice is the same at once.
bool SameText(const QString& x, const QString& y) {
  if (x.isNull() != y.isNull() || x.size() != y.size()) return false;
  return x.constData() == y.constData() || x == y;
}

}  // namespace

bool Undo_Data::Same_Record(const UndoStreams& a, const UndoRecordStart& aFrom,
                            const UndoRecordStart& aTo, const UndoStreams& b,
                            const UndoRecordStart& bFrom, const UndoRecordStart& bTo) {
  if (!SameIntegers(a, aFrom.ints, aTo.ints, b, bFrom.ints, bTo.ints)) return false;
  if (!SameLengthRanges(a.DoubleCount(), aFrom.doubles, aTo.doubles, b.DoubleCount(),
                        bFrom.doubles, bTo.doubles) ||
      !SameDoubles(a, aFrom.doubles, b, bFrom.doubles, aTo.doubles - aFrom.doubles))
    return false;
  if (!SameLengthRanges(a.BooleanCount(), aFrom.booleans, aTo.booleans, b.BooleanCount(),
                        bFrom.booleans, bTo.booleans) ||
      !SameBytes(a.BooleanBytes() + aFrom.booleans, b.BooleanBytes() + bFrom.booleans,
                 aTo.booleans - aFrom.booleans, 1))
    return false;
  if (!SameLengthRanges(a.StringCount(), aFrom.strings, aTo.strings, b.StringCount(),
                        bFrom.strings, bTo.strings))
    return false;
  const std::int64_t texts = aTo.strings - aFrom.strings;
  if (!a.Packed() && !b.Packed()) {
    const QString* ta = a.UD_TabString.vec().data() + aFrom.strings;
    const QString* tb = b.UD_TabString.vec().data() + bFrom.strings;
    for (std::int64_t k = 0; k < texts; ++k)
      if (!SameText(ta[k], tb[k])) return false;
  } else if (a.Packed() != b.Packed()) {
    // A packed run against the scratch: a null or empty text is told by
    // its code alone.
    const UndoPack& packed = a.Packed() ? *a.Pack() : *b.Pack();
    const UndoStreams& plain = a.Packed() ? b : a;
    const std::int64_t packedFrom = a.Packed() ? aFrom.strings : bFrom.strings;
    const QString* tp = plain.UD_TabString.vec().data() + (a.Packed() ? bFrom.strings : aFrom.strings);
    const unsigned char* codes = packed.Codes() + packedFrom * packed.codeWidth;
    for (std::int64_t k = 0; k < texts; ++k) {
      const std::uint64_t code = UndoPackLoad(codes + k * packed.codeWidth, packed.codeWidth);
      const QString& t = tp[k];
      if (code == 0 ? !t.isNull() : code == 1 ? t.isNull() || !t.isEmpty()
                                              : !SameText(packed.texts[code - 2], t))
        return false;
    }
  } else {
    for (std::int64_t k = 0; k < texts; ++k)
      if (!SameText(a.StringAt(aFrom.strings + k), b.StringAt(bFrom.strings + k))) return false;
  }
  if (!SameLengthRanges(a.PictureCount(), aFrom.pictures, aTo.pictures, b.PictureCount(),
                        bFrom.pictures, bTo.pictures))
    return false;
  for (std::int64_t k = 0; k < aTo.pictures - aFrom.pictures; ++k)
    if (a.PictureAt(aFrom.pictures + k).get() != b.PictureAt(bFrom.pictures + k).get())
      return false;
  if (!SameLengthRanges(a.HeldCount(), aFrom.held, aTo.held, b.HeldCount(), bFrom.held, bTo.held))
    return false;
  for (std::int64_t k = 0; k < aTo.held - aFrom.held; ++k)
    if (a.HeldAt(aFrom.held + k) != b.HeldAt(bFrom.held + k)) return false;
  return true;
}

namespace {

constexpr std::uint64_t kUndoHashMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t UndoHashMix(std::uint64_t h, std::uint64_t v) {
  h ^= v;
  h *= kUndoHashMultiplier;
  return h ^ (h >> 29);
}

// Spreads every bit of h over the result, so that any few bits of it serve
// as a pick.
std::uint64_t UndoHashAvalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// Hashes n 64-bit words in two independent lanes: a record's values are
// many, and one chain of multiplications would wait on each.
template <class T>
[[gnu::always_inline]] inline std::uint64_t UndoHashWords(std::uint64_t h, const T* values, std::int64_t n) {
  static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>);
  std::uint64_t a = h, b = h ^ 0x6A09E667F3BCC909ull;
  std::int64_t i = 0;
  for (; i + 2 <= n; i += 2) {
    a = std::rotl((a ^ std::bit_cast<std::uint64_t>(values[i])) * kUndoHashMultiplier, 29);
    b = std::rotl((b ^ std::bit_cast<std::uint64_t>(values[i + 1])) * 0xC2B2AE3D27D4EB4Full, 31);
  }
  if (i < n) a = UndoHashMix(a, std::bit_cast<std::uint64_t>(values[i]));
  return UndoHashMix(a, b);
}

}  // namespace

std::uint64_t Undo_Data::Record_Hash(const UndoStreams& s, const UndoRecordStart& from,
                                     const UndoRecordStart& to) {
  std::uint64_t h = 0x243F6A8885A308D3ull;
  // The lengths keep values apart that fall in different streams.
  h = UndoHashMix(h, static_cast<std::uint64_t>(to.ints - from.ints) |
                         static_cast<std::uint64_t>(to.doubles - from.doubles) << 16 |
                         static_cast<std::uint64_t>(to.booleans - from.booleans) << 32 |
                         static_cast<std::uint64_t>(to.strings - from.strings) << 48);
  h = UndoHashMix(h, static_cast<std::uint64_t>(to.pictures - from.pictures) |
                         static_cast<std::uint64_t>(to.held - from.held) << 32);
  const std::int64_t ints = to.ints - from.ints;
  if (const std::int64_t* plain = s.IntegerData()) {
    h = UndoHashWords(h, plain + from.ints, ints);
  } else {
    // Packed integers hash as the values they stand for.
    thread_local std::vector<std::int64_t> decoded;
    decoded.resize(static_cast<std::size_t>(ints));
    s.Copy_Integers(from.ints, ints, decoded.data());
    h = UndoHashWords(h, decoded.data(), ints);
  }
  const std::int64_t doubles = to.doubles - from.doubles;
  if (const double* plain = s.DoubleData()) {
    h = UndoHashWords(h, plain + from.doubles, doubles);
  } else {
    // Coded doubles hash as the values they stand for.
    thread_local std::vector<double> decoded;
    decoded.resize(static_cast<std::size_t>(doubles));
    s.Copy_Doubles(from.doubles, doubles, decoded.data());
    h = UndoHashWords(h, decoded.data(), doubles);
  }
  const unsigned char* flags = s.BooleanBytes();
  std::uint64_t bits = 1;
  for (std::int64_t i = from.booleans; i < to.booleans; ++i) bits = bits << 1 | (flags[i] ? 1 : 0);
  h = UndoHashMix(h, bits);
  // Texts count by their length and nullness alone, pictures not at all:
  // reading a text's characters waits on memory elsewhere, and a picture's
  // address changes from run to run, which would move the boundaries. Runs
  // that differ only there have the same hash, and the comparison that
  // follows every equal hash tells them apart.
  const auto mixText = [&h](const QString& text) {
    h = UndoHashMix(h, text.isNull() ? 7 : static_cast<std::uint64_t>(text.size()) + 11);
  };
  if (s.Packed()) {
    for (std::int64_t i = from.strings; i < to.strings; ++i) mixText(s.StringAt(i));
  } else {
    // The scratch of every record written: straight from its vector.
    const QString* strings = s.UD_TabString.vec().data();
    for (std::int64_t i = from.strings; i < to.strings; ++i) mixText(strings[i]);
  }
  return UndoHashAvalanche(h);
}

namespace {

// The object records of a snapshot read value by value, one stream at a
// time, across its segments.
class ObjectValues {
 public:
  explicit ObjectValues(const Undo_Data& d) {
    if (d.UD_Segments.empty()) {
      parts_.push_back(&d);
    } else {
      for (const auto& segment : d.UD_Segments) parts_.push_back(segment.get());
    }
  }
  // Every value of the stream chosen by read/count, in order, to see.
  template <class Count, class Read, class See>
  void Each(Count count, Read read, See see) const {
    for (const UndoStreams* part : parts_) {
      UndoStreams cursor;
      cursor.Read_From(part);
      for (std::int64_t k = count(Undo_Data::Ends(*part)); k > 0; --k) see(read(cursor));
    }
  }

 private:
  std::vector<const UndoStreams*> parts_;
};

template <class T, class Count, class Read, class Same>
bool SameStream(const ObjectValues& a, const ObjectValues& b, Count count, Read read, Same same) {
  std::vector<T> values;
  a.Each(count, read, [&](T v) { values.push_back(std::move(v)); });
  std::size_t k = 0;
  bool equal = true;
  b.Each(count, read, [&](const T& v) {
    equal = equal && k < values.size() && same(values[k], v);
    ++k;
  });
  return equal && k == values.size();
}

}  // namespace

bool Undo_Data::Same_Objects(const Undo_Data& a, const Undo_Data& b) {
  if (a.UD_Dim_Liste != b.UD_Dim_Liste) return false;
  // An object-less snapshot keeps its layers in its own streams too: only
  // segmented snapshots are compared stream by stream.
  if (a.UD_Segments.empty() != b.UD_Segments.empty()) return false;
  const ObjectValues va(a), vb(b);
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  return SameStream<std::int64_t>(
             va, vb, [](const UndoRecordStart& e) { return e.ints; },
             [](UndoStreams& c) { return c.ReadInteger(); }, std::equal_to<>()) &&
         SameStream<std::uint64_t>(
             va, vb, [](const UndoRecordStart& e) { return e.doubles; },
             [&](UndoStreams& c) { return bits(c.ReadDouble()); }, std::equal_to<>()) &&
         SameStream<bool>(
             va, vb, [](const UndoRecordStart& e) { return e.booleans; },
             [](UndoStreams& c) { return c.ReadBoolean(); }, std::equal_to<>()) &&
         SameStream<QString>(
             va, vb, [](const UndoRecordStart& e) { return e.strings; },
             [](UndoStreams& c) { return c.ReadString(); },
             [](const QString& x, const QString& y) {
               return x.isNull() == y.isNull() && x == y;
             }) &&
         SameStream<Ref<Picture>>(
             va, vb, [](const UndoRecordStart& e) { return e.pictures; },
             [](UndoStreams& c) { return c.ReadPicture(); },
             [](const Ref<Picture>& x, const Ref<Picture>& y) { return x.get() == y.get(); }) &&
         SameStream<UndoHeld>(
             va, vb, [](const UndoRecordStart& e) { return e.held; },
             [](UndoStreams& c) { return c.ReadHeld(); }, std::equal_to<>());
}

Ref<Objet_Dessin> Undo_Data::Extract_Object() {
  ++recordsRead_;
  donor_ = donorAt_ < donorCount_ ? donors_[donorAt_].get() : nullptr;
  // The objects ahead are asked for while these records are read: most of
  // a big list lies apart in memory, and a text read looks at its donor.
  constexpr std::size_t kDonorsAhead = 8;
  if (donorAt_ + kDonorsAhead < donorCount_)
    Prefetch_Object(donors_[donorAt_ + kDonorsAhead].get(), 256);
  ++donorAt_;
  const std::int64_t code = ReadInteger();
  Ref<Objet_Dessin> object;
  switch (code) {
    case RecordKind::Line: object = Lit_Line(); break;
    case RecordKind::Rect:
    case RecordKind::Oval:
    case RecordKind::RoundRect: object = Lit_Box(code); break;
    case RecordKind::Text: object = Lit_String(); break;
    case RecordKind::Picture: object = Lit_Picture(); break;
    case RecordKind::Polygon:
    case RecordKind::Spline:
    case RecordKind::Bezier: object = Lit_PointList(code); break;
    case RecordKind::Arc: object = Lit_Arc(); break;
    case RecordKind::Texture: object = Lit_Texture(); break;
    case RecordKind::ComposedLine: object = Lit_ComposedLine(); break;
    default:
      // No writer makes such a record: the snapshot cannot be read further.
      throw TypeMismatchException();
  }
  Lit_Bloc_Commun(*object);
  return object;
}

std::size_t Undo_Data::List_Room(std::int64_t n) {
  const auto count = static_cast<std::size_t>(n);
  return count + count / 16 + 16;
}

CheckedArray<Ref<Objet_Dessin>> Undo_Data::Extract_Objects(std::vector<UndoRecordSpan>* spans) {
  Init_Compteurs();
  if (spans) spans->clear();
  if (UD_Dim_Liste < 0) throw OutOfBoundsException();
  const std::int64_t n = UD_Dim_Liste + 1;
  CheckedArray<Ref<Objet_Dessin>> objects;
  const auto read = [&](const UndoStreams& in) {
    const UndoRecordStart from = Cursors();
    objects.Append(Extract_Object());
    if (spans) spans->push_back({&in, from, Cursors()});
  };
  if (UD_Segments.empty()) {
    objects.vec().reserve(List_Room(n));
    if (spans) spans->reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) read(*this);
    return objects;
  }
  std::int64_t total = 0;
  for (const auto& segment : UD_Segments) {
    if (!segment || segment->records <= 0) throw OutOfBoundsException();
    total += segment->records;
  }
  if (total != n) throw OutOfBoundsException();
  objects.vec().reserve(List_Room(n));
  if (spans) spans->reserve(static_cast<std::size_t>(n));
  // Reads go back to the own streams however the segments' reading ends.
  struct BackToOwn {
    Undo_Data& d;
    ~BackToOwn() { d.Init_Compteurs(); }
  } back{*this};
  for (const auto& segment : UD_Segments) Read_Segment(*segment, objects, spans);
  return objects;
}

void Undo_Data::Read_Segment(const UndoSegment& segment, CheckedArray<Ref<Objet_Dessin>>& objects,
                             std::vector<UndoRecordSpan>* spans) {
  Read_From(&segment);
  for (std::int64_t k = 0; k < segment.records; ++k) {
    const UndoRecordStart from = Cursors();
    objects.Append(Extract_Object());
    if (spans) spans->push_back({&segment, from, Cursors()});
  }
  // Values left over are no record any writer made.
  if (!(Cursors() == Ends(segment))) throw OutOfBoundsException();
}

void Undo_Data::Extract_Segment(const UndoSegment& segment,
                                CheckedArray<Ref<Objet_Dessin>>& objects,
                                std::vector<UndoRecordSpan>* spans) {
  struct BackToOwn {
    Undo_Data& d;
    ~BackToOwn() { d.Init_Compteurs(); }
  } back{*this};
  Read_Segment(segment, objects, spans);
}

namespace {

void ClearUndoStreams(UndoStreams& s) {
  s.UD_TabInteger.clear();
  s.UD_TabDouble.clear();
  s.UD_TabBoolean.clear();
  s.UD_TabString.clear();
  s.UD_TabPicture.clear();
  s.UD_TabHeld.clear();
}

// The scratch every run is written into, warm from the runs before, and
// whether a writer has it.
thread_local Undo_Data t_scratch;
thread_local bool t_scratchBusy = false;

}  // namespace

const UndoSegmentList::Entry& UndoSegmentList::Found(std::size_t k) const {
  if (k >= size_) throw OutOfBoundsException();
  const std::size_t b = Block_Of(k);
  return (*blocks_[b])[k - starts_[b]];
}

std::size_t UndoSegmentList::Block_Of(std::size_t k) const {
  // Most questions walk the places in order, or ask about the last block,
  // which a writer fills: the block of the last question and the one after
  // it are looked at first.
  const std::size_t n = starts_.size();
  for (std::size_t b = hint_; b < n && b <= hint_ + 1; ++b)
    if (starts_[b] <= k && (b + 1 == n || k < starts_[b + 1])) return hint_ = b;
  if (k >= starts_.back()) return hint_ = n - 1;
  return hint_ = static_cast<std::size_t>(
                     std::upper_bound(starts_.begin(), starts_.end(), k) - starts_.begin()) -
                 1;
}

std::shared_ptr<const UndoSegment>& UndoSegmentList::operator[](std::size_t k) {
  if (k >= size_) throw OutOfBoundsException();
  const std::size_t b = Block_Of(k);
  std::shared_ptr<Block>& block = blocks_[b];
  if (block.use_count() > 1) block = std::make_shared<Block>(*block);
  return (*block)[k - starts_[b]].segment;
}

void UndoSegmentList::clear() {
  blocks_.clear();
  starts_.clear();
  size_ = 0;
  open_ = false;
  hint_ = 0;
}

void UndoSegmentList::Append(std::shared_ptr<const UndoSegment> segment, std::uint64_t hash,
                             std::size_t room) {
  // A block another list holds too (this one copied while it was filled)
  // is never appended to.
  if (!open_ || blocks_.back()->size() >= kBlock || blocks_.back().use_count() > 1) {
    Close_Block();
    auto block = std::make_shared<Block>();
    block->reserve(std::min(room, kBlock));
    blocks_.push_back(std::move(block));
    starts_.push_back(size_);
    open_ = true;
  }
  blocks_.back()->push_back({std::move(segment), hash});
  ++size_;
}

void UndoSegmentList::Append_Block(const std::shared_ptr<Block>& block) {
  Close_Block();
  if (!block || block->empty()) return;
  blocks_.push_back(block);
  starts_.push_back(size_);
  size_ += block->size();
}

void UndoSegmentList::Close_Block() {
  if (!open_) return;
  open_ = false;
  Block& last = *blocks_.back();
  if (last.empty()) {
    blocks_.pop_back();
    starts_.pop_back();
    hint_ = 0;
  } else if (blocks_.back().use_count() == 1 &&
             last.capacity() > last.size() + last.size() / 8 + 4) {
    last.shrink_to_fit();
  }
}

std::size_t UndoSegmentList::Bytes(const UndoSegmentList* besides) const {
  std::size_t bytes =
      blocks_.capacity() * sizeof(blocks_[0]) + starts_.capacity() * sizeof(starts_[0]);
  std::vector<const Block*> held;
  if (besides)
    for (const auto& block : besides->blocks_) held.push_back(block.get());
  std::sort(held.begin(), held.end());
  for (const auto& block : blocks_)
    if (!std::binary_search(held.begin(), held.end(), block.get()))
      bytes += sizeof(Block) + block->capacity() * sizeof(Entry);
  return bytes;
}

UndoSegmentWriter::UndoSegmentWriter(Undo_Data& out, std::initializer_list<const Undo_Data*> models,
                                     std::vector<UndoRecordSpan>* spans)
    : out_(out), scratch_(nullptr), spans_(spans) {
  std::size_t most = 0, mostBlocks = 0;
  models_.reserve(models.size());
  for (const Undo_Data* model : models) {
    if (!model || model == &out) continue;
    most = std::max(most, model->UD_Segments.size());
    mostBlocks = std::max(mostBlocks, model->UD_Segments.Blocks().size());
    models_.push_back({&model->UD_Segments, {}, false, 0, 0});
  }
  // A snapshot holds about as many blocks as the one before it.
  out_.UD_Segments.Reserve_Blocks(mostBlocks + mostBlocks / 8 + 4);
  // The scratch is taken last: once it is, nothing here throws.
  scratch_ = t_scratchBusy ? new Undo_Data : &t_scratch;
  if (scratch_ == &t_scratch) t_scratchBusy = true;
  ClearUndoStreams(*scratch_);
  out_.UD_Segments.clear();
  // A snapshot holds about as many segments as the one before it.
  expected_ = most + most / 8 + 4;
  if (spans_) spans_->clear();
}

UndoSegmentWriter::~UndoSegmentWriter() {
  // The scratch keeps its room, not the texts and pictures it was given,
  // nor the room a record of millions of points took, which it would hold
  // for good.
  ClearUndoStreams(*scratch_);
  constexpr std::size_t kScratchDoublesKept = std::size_t{1} << 20;
  if (scratch_->UD_TabDouble.vec().capacity() > kScratchDoublesKept)
    std::vector<double>().swap(scratch_->UD_TabDouble.vec());
  if (scratch_ == &t_scratch)
    t_scratchBusy = false;
  else
    delete scratch_;
}

void UndoSegmentWriter::Record_Written() {
  Undo_Data::Record_Written_Count();
  const UndoRecordStart end = scratch_->Written_End();
  const std::uint64_t h = Undo_Data::Record_Hash(*scratch_, recordStart_, end);
  if (spans_) spans_->push_back({nullptr, recordStart_, end});
  // A record of an outline of millions of points ends its run: the next
  // such record is not written after it into the same streams, which
  // would move them all to grow (twice their room at that moment).
  const bool large = end.doubles - recordStart_.doubles >= kLargeRecordDoubles;
  // Writing and packing such a record frees as much again: its pages go
  // back once the program rests.
  if (static_cast<std::size_t>(end.doubles - recordStart_.doubles) * sizeof(double) >=
      LargeBlocks::kWorthFrom)
    LargeBlocks::GiveBackSoon();
  recordStart_ = end;
  ++written_;
  ++runRecords_;
  runHash_ = UndoHashMix(runHash_, h);
  if (written_ == 1 || large || runRecords_ >= kMaxRecords ||
      (runRecords_ >= kMinRecords && (h >> 40) % kPick == 0))
    Cut();
}

void UndoSegmentWriter::Put_Segment(const std::shared_ptr<const UndoSegment>& segment) {
  if (!segment) throw OutOfBoundsException();
  Put_Segment(segment, segment->records, segment->hash);
}

void UndoSegmentWriter::Put_Block(const std::shared_ptr<UndoSegmentList::Block>& block,
                                  std::int64_t records) {
  if (spans_ || !block || block->empty() || records <= 0) throw OutOfBoundsException();
  if (runRecords_ > 0) Cut();
  if (candidate_) Give_Up_Candidate();
  written_ += records;
  out_.UD_Segments.Append_Block(block);
  // A model holding the block meets the one after it next.
  for (Model& model : models_) {
    const std::vector<std::shared_ptr<UndoSegmentList::Block>>& blocks = model.segments->Blocks();
    for (std::size_t b = model.next; b < blocks.size() && b <= model.next + 1; ++b)
      if (blocks[b] == block) {
        model.next = b + 1;
        break;
      }
  }
}

const std::shared_ptr<const UndoSegment>& UndoSegmentWriter::Segment(std::size_t k) const {
  const std::size_t appended = out_.UD_Segments.size();
  // Read through the list's const side: asking its writable one would copy
  // a block it shares.
  if (k < appended) return std::as_const(out_.UD_Segments)[k];
  if (k - appended >= matched_) throw OutOfBoundsException();
  return (*candidate_)[k - appended].segment;
}

std::uint64_t UndoSegmentWriter::Segment_Hash(std::size_t k) const {
  const std::size_t appended = out_.UD_Segments.size();
  if (k < appended) return out_.UD_Segments.Hash(k);
  if (k - appended >= matched_) throw OutOfBoundsException();
  return (*candidate_)[k - appended].hash;
}

void UndoSegmentWriter::Append(const std::shared_ptr<const UndoSegment>& segment,
                               std::uint64_t hash) {
  // The segment is counted up only where out holds it in a block of its
  // own: most of a step's are in blocks it shares.
  const UndoSegment* g = segment.get();
  if (candidate_) {
    const UndoSegmentList::Entry& e = (*candidate_)[matched_];
    if (g && e.segment.get() == g && e.hash == hash) {
      if (++matched_ == candidate_->size()) {
        out_.UD_Segments.Append_Block(candidate_);
        candidateOf_->next = candidateAt_ + 1;
        candidate_.reset();
        matched_ = 0;
      }
      return;
    }
    Give_Up_Candidate();
  }
  // A segment that starts the block a model meets next (or the one after,
  // where a block of its own stood in for one) starts a match of it.
  if (g) {
    for (Model& model : models_) {
      const std::vector<std::shared_ptr<UndoSegmentList::Block>>& blocks =
          model.segments->Blocks();
      for (std::size_t b = model.next; b < blocks.size() && b <= model.next + 1; ++b) {
        const UndoSegmentList::Entry& first = blocks[b]->front();
        if (first.segment.get() != g || first.hash != hash) continue;
        out_.UD_Segments.Close_Block();
        if (blocks[b]->size() == 1) {
          out_.UD_Segments.Append_Block(blocks[b]);
          model.next = b + 1;
          return;
        }
        candidate_ = blocks[b];
        candidateOf_ = &model;
        candidateAt_ = b;
        matched_ = 1;
        return;
      }
    }
  }
  const std::size_t size = out_.UD_Segments.size();
  out_.UD_Segments.Append(segment, hash, expected_ > size ? expected_ - size : 8);
}

void UndoSegmentWriter::Give_Up_Candidate() {
  // The segments that followed it start a block of out's own.
  const std::shared_ptr<UndoSegmentList::Block> block = std::move(candidate_);
  candidate_.reset();
  candidateOf_->next = candidateAt_ + 1;
  const std::size_t matched = std::exchange(matched_, 0);
  const std::size_t size = out_.UD_Segments.size();
  const std::size_t room = expected_ > size ? expected_ - size : 8;
  for (std::size_t k = 0; k < matched; ++k)
    out_.UD_Segments.Append((*block)[k].segment, (*block)[k].hash, room);
}

void UndoSegmentWriter::Finish() {
  Cut();
  if (candidate_) Give_Up_Candidate();
  out_.UD_Segments.Close_Block();
}

void UndoSegmentWriter::Cut() {
  if (runRecords_ == 0) return;
  const std::uint64_t hash = UndoHashAvalanche(runHash_ ^ static_cast<std::uint64_t>(runRecords_));
  const UndoRecordStart end = scratch_->Written_End();
  std::shared_ptr<const UndoSegment> segment;
  for (Model& model : models_) {
    // Whether the entry names a segment of this hash holding the run.
    const auto holds = [&](const UndoSegmentList::Entry& entry) {
      if (entry.hash != hash) return false;
      const std::shared_ptr<const UndoSegment>& found = entry.segment;
      if (!found || found->hash != hash || found->records != runRecords_ ||
          !Undo_Data::Same_Record(*found, {}, Undo_Data::Ends(*found), *scratch_, {}, end))
        return false;
      segment = found;
      return true;
    };
    // A run written again most often stands where the writer is in the
    // model's order: the blocks about the one it meets next are looked
    // through first, and for the first few runs only they (a step of one
    // object writes a few, which no other place of the model holds).
    const std::vector<std::shared_ptr<UndoSegmentList::Block>>& blocks = model.segments->Blocks();
    const std::size_t near = model.next > 0 ? model.next - 1 : 0;
    for (std::size_t b = near; !segment && b < blocks.size() && b <= model.next + 1; ++b)
      for (const UndoSegmentList::Entry& entry : *blocks[b])
        if (holds(entry)) break;
    if (segment) break;
    if (!model.isSorted && model.scans < kScansBeforeSorting) {
      ++model.scans;
    } else {
      if (!model.isSorted) {
        model.sorted.reserve(model.segments->size());
        std::uint32_t k = 0;
        for (const auto& block : model.segments->Blocks())
          for (const UndoSegmentList::Entry& entry : *block) model.sorted.emplace_back(entry.hash, k++);
        std::sort(model.sorted.begin(), model.sorted.end());
        model.isSorted = true;
      }
      auto it = std::lower_bound(
          model.sorted.begin(), model.sorted.end(), hash,
          [](const auto& entry, std::uint64_t h) { return entry.first < h; });
      for (; it != model.sorted.end() && it->first == hash; ++it)
        if (holds(model.segments->At(it->second))) break;
    }
    if (segment) break;
  }
  if (!segment) {
    // Segments stay for the history's life: packed, in exactly their room.
    auto made = std::make_shared<UndoSegment>();
    made->Pack_From(*scratch_);
    made->records = runRecords_;
    made->hash = hash;
    segment = std::move(made);
  }
  if (spans_)
    for (std::size_t i = runSpans_; i < spans_->size(); ++i) (*spans_)[i].in = segment.get();
  runSpans_ = spans_ ? spans_->size() : 0;
  const std::uint64_t segmentHash = segment->hash;
  Append(segment, segmentHash);
  ClearUndoStreams(*scratch_);
  recordStart_ = {};
  runRecords_ = 0;
  runHash_ = 0;
}

void Undo_Data::Write_Trait(const Objet_Dessin& o) {
  UD_TabDouble.Append(o.Ep_Trait);
  UD_TabDouble.Append(o.Ech_Obj);
  UD_TabInteger.Append(o.CLine);
  UD_TabInteger.Append(o.TrLine);
}

void Undo_Data::Lit_Trait(Objet_Dessin& o) {
  o.Ep_Trait = ReadDouble();
  o.Ech_Obj = ReadDouble();
  o.CLine = ReadInteger();
  o.TrLine = ReadInteger();
}

void Undo_Data::Write_Fond(const Objet_Dessin& o) {
  UD_TabInteger.Append(o.CFond);
  UD_TabInteger.Append(o.TrFond);
  UD_TabBoolean.Append(o.isRempli);
}

void Undo_Data::Lit_Fond(Objet_Dessin& o) {
  o.CFond = ReadInteger();
  o.TrFond = ReadInteger();
  o.isRempli = ReadBoolean();
}

void Undo_Data::Write_Points(DoubleView x, DoubleView y) {
  const long n = x.LastIndex();
  UD_TabInteger.Append(n);
  // A long list makes room for itself at once rather than by doublings,
  // which would hold nearly twice its size; short ones still double.
  std::vector<double>& doubles = UD_TabDouble.vec();
  const std::size_t needed = doubles.size() + 2 * static_cast<std::size_t>(n + 1);
  if (needed > doubles.capacity()) doubles.reserve(std::max(needed, 2 * doubles.capacity()));
  for (long i = 0; i <= n; ++i) {
    UD_TabDouble.Append(x[i]);
    UD_TabDouble.Append(y[i]);
  }
}

namespace {

template <class Coords>
void ReadPoints(Undo_Data& data, Coords& x, Coords& y) {
  const std::int64_t n = data.ReadInteger();
  // The count comes from a snapshot: one that the double stream cannot
  // hold is no count any writer made.
  if (n < -1 || n >= data.Source().DoubleCount()) throw OutOfBoundsException();
  x.Redim(static_cast<long>(n));
  y.Redim(static_cast<long>(n));
  for (long i = 0; i <= n; ++i) {
    x[i] = data.ReadDouble();
    y[i] = data.ReadDouble();
  }
}

}  // namespace

void Undo_Data::Lit_Points(CheckedArray<double>& x, CheckedArray<double>& y) {
  ReadPoints(*this, x, y);
}

void Undo_Data::Lit_Points(SmallDoubleArray<2>& x, SmallDoubleArray<2>& y) {
  ReadPoints(*this, x, y);
}

bool Undo_Data::Points_Noted_For_Later(const Ref<Objet_Dessin>& object) {
  if (!later_) return false;
  const UndoStreams& in = Source();
  const std::int64_t n = in.IntegerAt(i_int);
  if (n < 0 || static_cast<std::size_t>(n) + 1 < Points_Later_From) return false;
  // As a reading of them would: a count the double stream cannot hold is
  // no count any writer made.
  const std::int64_t doubles = 2 * (n + 1);
  if (n >= in.DoubleCount() || i_doub + doubles > in.DoubleCount()) throw OutOfBoundsException();
  later_->push_back({object, &in, i_doub, static_cast<long>(n)});
  ++i_int;
  i_doub += doubles;
  return true;
}

void Undo_Data::Read_Points_Now(const Points_Later& p) {
  Objet_Dessin& o = *p.object;
  o.LPointsX.Redim(p.last);
  o.LPointsY.Redim(p.last);
  double* xs = o.LPointsX.data();
  double* ys = o.LPointsY.data();
  const auto count = static_cast<std::int64_t>(p.last) + 1;
  constexpr std::int64_t kChunk = 4096;
  double pairs[2 * kChunk];
  for (std::int64_t at = 0; at < count; at += kChunk) {
    const std::int64_t k = std::min(kChunk, count - at);
    p.in->Copy_Doubles(p.from + 2 * at, 2 * k, pairs);
    for (std::int64_t i = 0; i < k; ++i) {
      xs[at + i] = pairs[2 * i];
      ys[at + i] = pairs[2 * i + 1];
    }
  }
  if (static_cast<std::size_t>(count) * 2 * sizeof(double) >= LargeBlocks::kWorthFrom)
    LargeBlocks::GiveBackSoon();
  // Its bounds, which the record's reading took without the points.
  o.Min_Max();
}

void Undo_Data::Write_Corners(const Objet_Dessin& o, long last) {
  for (long i = 0; i <= last; ++i) {
    UD_TabDouble.Append(o.LPointsX[i]);
    UD_TabDouble.Append(o.LPointsY[i]);
  }
}

void Undo_Data::Lit_Corners(Objet_Dessin& o, long last) {
  for (long i = 0; i <= last; ++i) {
    o.LPointsX[i] = ReadDouble();
    o.LPointsY[i] = ReadDouble();
  }
}

void Undo_Data::Reset_Handle(Objet_Dessin& o) {
  o.isModif = false;
  o.x_modif = -1;
  o.y_modif = -1;
}

void Undo_Data::Lit_Bloc_Commun(Objet_Dessin& o) {
  o.isGrouped = ReadBoolean();
  if (o.isGrouped) {
    const std::int64_t n = ReadInteger();
    for (std::int64_t i = 0; i <= n; ++i) o.Num_Group.Append(ReadInteger());
  }
  o.Num_Layer = ReadInteger();
  o.isLocked = ReadBoolean();
  o.Min_Max();
  o.hexColorBack = ReadString();
  o.hexColorLine = ReadString();
  const std::int64_t k = ReadInteger();
  if (k == 0) {
    o.Set_mType_Hatch(nullptr);
    o.Set_mType_Texture(nullptr);
    return;
  }
  o.Set_ep_Hatch(ReadDouble());
  o.Set_textureScale(ReadDouble());
  if (k == 1) {
    auto h = Ref<THachure>::make();
    h->Angle1 = ReadDouble();
    h->Space1 = ReadDouble();
    h->Space2 = ReadDouble();
    h->Angle2 = ReadDouble();
    h->Space3 = ReadDouble();
    h->Space4 = ReadDouble();
    o.Set_mType_Hatch(h);
    return;
  }
  auto t = Ref<TTexture>::make();
  t->PasdeduplicationX = ReadDouble();
  t->PasdeduplicationY = ReadDouble();
  const std::int64_t m = ReadInteger();
  for (std::int64_t i = 0; i <= m; ++i) {
    TLine s(0, 0, 0, 0);
    s.Pt1X = ReadDouble();
    s.Pt1Y = ReadDouble();
    s.Pt2X = ReadDouble();
    s.Pt2Y = ReadDouble();
    t->TabLines.Append(s);
  }
  o.Set_mType_Texture(t);
}

void Undo_Data::Lit_Pointille(Objet_Dessin& o) {
  o.isPointille = ReadBoolean();
  if (!o.isPointille) return;
  auto pattern = Ref<TPointille>::make();
  o.SPointille = pattern;
  pattern->Lit_Undo(ReadString());
}
