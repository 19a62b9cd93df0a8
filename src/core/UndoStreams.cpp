#include "core/UndoStreams.h"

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
  const unsigned char* at = p.bytes.get() + from * p.intWidth;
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

void UndoStreams::Pack_From(UndoStreams& from) {
  auto p = std::make_shared<UndoPack>();
  const std::vector<std::int64_t>& ints = from.UD_TabInteger.vec();
  const std::vector<double>& doubles = from.UD_TabDouble.vec();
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
  p->bytes = std::make_unique_for_overwrite<unsigned char[]>(byteCount == 0 ? 1 : byteCount);
  unsigned char* at = p->bytes.get();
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

  if (!doubles.empty()) {
    p->doubleValues = std::make_unique_for_overwrite<double[]>(doubles.size());
    std::memcpy(p->doubleValues.get(), doubles.data(), doubles.size() * sizeof(double));
  }
  std::vector<Ref<Picture>>& pictures = from.UD_TabPicture.vec();
  p->pictures.assign(std::make_move_iterator(pictures.begin()), std::make_move_iterator(pictures.end()));

  UD_TabInteger.vec() = {};
  UD_TabDouble.vec() = {};
  UD_TabBoolean.vec() = {};
  UD_TabString.vec() = {};
  UD_TabPicture.vec() = {};
  pack_ = std::move(p);
}

void UndoStreams::Unpack() {
  if (!pack_) return;
  const std::shared_ptr<const UndoPack> p = std::move(pack_);
  std::vector<std::int64_t>& ints = UD_TabInteger.vec();
  ints.resize(static_cast<std::size_t>(p->ints));
  for (std::int64_t i = 0; i < p->ints; ++i) ints[static_cast<std::size_t>(i)] = p->Integer(i);
  UD_TabDouble.vec().assign(p->doubleValues.get(), p->doubleValues.get() + p->doubles);
  for (std::int64_t i = 0; i < p->booleans; ++i) UD_TabBoolean.Append(p->Flags()[i] != 0);
  for (std::int64_t i = 0; i < p->strings; ++i) UD_TabString.Append(p->Text(i));
  UD_TabPicture.vec() = p->pictures;
}

UndoStreamBytes UndoStreams::Heap_Bytes() const {
  UndoStreamBytes b;
  b.ints = VectorHeapBytes(UD_TabInteger.vec());
  b.doubles = VectorHeapBytes(UD_TabDouble.vec());
  b.booleans = VectorHeapBytes(UD_TabBoolean.vec());
  b.strings = VectorHeapBytes(UD_TabString.vec());
  b.pictures = VectorHeapBytes(UD_TabPicture.vec());
  if (pack_) {
    const UndoPack& p = *pack_;
    b.other = static_cast<std::int64_t>(sizeof(UndoPack));
    b.ints += p.ints * p.intWidth;
    b.doubles += p.doubles * static_cast<std::int64_t>(sizeof(double));
    b.booleans += p.booleans;
    b.strings += p.strings * p.codeWidth + VectorHeapBytes(p.texts);
    b.pictures += VectorHeapBytes(p.pictures);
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
