// The frames the sensor sends unasked, as they come over TCP: a stream of valid frames,
// damaged frames and garbage, cut into reads of any size. The receive area is filled the way
// the data callback fills it (never beyond the room ReceiveRoom gives), the frame at its front
// is checked with the link's header and payload checks, and taken off with DropFrontFrame,
// which keeps the bytes behind it for the next frame.
//
// What must hold:
//   - nothing is read or written outside the receive area (it has exactly its size on the
//     heap, so AddressSanitizer sees any access past it);
//   - a valid frame is never refused, and arrives byte for byte, in order, however the reads
//     cut it;
//   - a damaged frame or garbage is never taken for a frame: it is refused where it starts;
//   - after a refusal the link gets back in step the way it does in the program: its next
//     order drops whatever was received, and the reply to that order (the next valid frame
//     of the stream here) and every valid frame after it arrive again.
//
// The input describes the stream: a kind byte per element (valid frame, damaged frame,
// garbage), its fields, then the sizes of the reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "link/frame.h"
#include "link/frame_stream.h"
#include "link/reply.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Reads the input front to back; past its end every value is 0.
class Input {
public:
    Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t Word() {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | (Byte() << 8));
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Element {
    std::size_t start = 0; // where it begins in the stream
    std::size_t size = 0;
    bool valid = false; // a frame the link must take
};

constexpr std::size_t kMaxElements = 64;

// A frame built by the program's own builder, with a payload of `length` bytes taken from
// the input (0 to the area's limit and a little beyond it, so that an oversized one is seen).
std::vector<uint8_t> BuildValidFrame(Input& in) {
    uint8_t order = in.Byte();
    if (order == 0 || order == 184) {
        order = 8; // 0 is a status reply, which is a frame too; 184 carries its word count
    }
    const uint16_t argument = in.Word();
    const uint16_t length = static_cast<uint16_t>(in.Word() % (kReceivePayloadMax + 64));
    std::vector<uint16_t> words((length + 1) / 2 + 1);
    for (uint16_t& w : words) {
        w = static_cast<uint16_t>(in.Byte() * 0x0101u);
    }
    std::vector<uint8_t> frame(kHeaderSize + length);
    BuildFrameInto(frame.data(), frame.size(), order, words.data(), words.size(),
                   static_cast<uint16_t>(words.size()), argument, length);
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Input in(data, size);
    std::vector<uint8_t> stream;
    std::vector<Element> elements;
    while (!in.Empty() && elements.size() < kMaxElements) {
        const uint8_t kind = in.Byte() % 4;
        Element e;
        e.start = stream.size();
        std::vector<uint8_t> bytes;
        if (kind <= 1) {
            bytes = BuildValidFrame(in);
            // A payload beyond the receive area is refused before anything of it is read:
            // such a frame cannot be taken.
            e.valid = bytes.size() - kHeaderSize <= kReceivePayloadMax;
        } else if (kind == 2) {
            // One byte of a valid frame changed: CRC-8 finds every change within one byte.
            bytes = BuildValidFrame(in);
            const std::size_t at = in.Word() % bytes.size();
            uint8_t flip = in.Byte();
            bytes[at] ^= flip == 0 ? 0x01 : flip;
        } else {
            // Garbage without a frame start byte, as line noise before a frame.
            const std::size_t n = 1 + in.Byte() % 64;
            for (std::size_t i = 0; i < n; ++i) {
                const uint8_t b = in.Byte();
                bytes.push_back(b == kFrameStartByte ? 0 : b);
            }
        }
        e.size = bytes.size();
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        elements.push_back(e);
    }

    auto area = std::make_unique<uint8_t[]>(kReceiveAreaSize);
    int received = 0;
    std::size_t offset = 0; // stream bytes that have arrived
    std::size_t next = 0;   // the element expected at the front of the area

    // One read of the connection: what arrived, at most the room left.
    auto readOnce = [&]() -> bool {
        const int room = ReceiveRoom(received, kReceiveAreaSize);
        Require(room >= 0 && static_cast<std::size_t>(received + room) <= kReceiveAreaSize);
        const std::size_t piece = 1 + in.Byte() % 300;
        const std::size_t take =
            std::min({piece, stream.size() - offset, static_cast<std::size_t>(room)});
        if (take == 0) {
            return false;
        }
        std::memcpy(area.get() + received, stream.data() + offset, take);
        received += static_cast<int>(take);
        offset += take;
        return true;
    };
    // Gets back in step after a refusal: the next order drops everything received, and its
    // reply is the next valid frame.
    auto resynchronise = [&]() {
        ++next;
        while (next < elements.size() && !elements[next].valid) {
            ++next;
        }
        received = 0;
        offset = next < elements.size() ? elements[next].start : stream.size();
    };

    while (next < elements.size()) {
        const Element& e = elements[next];
        // Wait for the header.
        while (received < static_cast<int>(kHeaderSize) && readOnce()) {
        }
        if (received < static_cast<int>(kHeaderSize)) {
            // The stream ended with fewer bytes than a header (garbage at its end): the link
            // would wait out its time-out. A valid frame always brings its header.
            Require(!e.valid);
            break;
        }
        if (!HeaderValid(area.get())) {
            Require(!e.valid);
            resynchronise();
            continue;
        }
        const ReplyFields fields = ReplyFieldsFromHeader(area.get());
        if (!PayloadFitsReceiveArea(fields.length)) {
            Require(!e.valid);
            resynchronise();
            continue;
        }
        const int frameSize = static_cast<int>(kHeaderSize) + fields.length;
        while (received < frameSize && readOnce()) {
        }
        // The payload announced by a header that passed its check came whole: the area
        // always has room for a frame that fits at its front.
        Require(received >= frameSize || offset == stream.size());
        if (received < frameSize || !PayloadValid(area.get(), kReceiveAreaSize, fields)) {
            Require(!e.valid);
            resynchronise();
            continue;
        }
        // A frame taken: it must be the expected valid one, byte for byte.
        Require(e.valid);
        Require(static_cast<std::size_t>(frameSize) == e.size);
        Require(std::memcmp(area.get(), stream.data() + e.start, e.size) == 0);
        received = static_cast<int>(DropFrontFrame(area.get(), kReceiveAreaSize,
                                                   static_cast<std::size_t>(received),
                                                   static_cast<std::size_t>(frameSize)));
        Require(received >= 0 && static_cast<std::size_t>(received) <= kReceiveAreaSize);
        // What stays in the area is exactly the bytes of the stream behind the frame.
        Require(static_cast<std::size_t>(received) == offset - (e.start + e.size));
        Require(received == 0 ||
                std::memcmp(area.get(), stream.data() + e.start + e.size, received) == 0);
        ++next;
    }
    return 0;
}
