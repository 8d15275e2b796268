// Arbitrary bytes as the sensor's side of the link: they arrive in pieces in the receive
// area (bounded as the TCP callback bounds its reads), and the header check, the reply
// fields, the payload check, the identification text and the payload words run on them.
// The input also drives frame building (every frame built must pass the program's own
// checks) and the port text and server history rules. Every area has exactly its size on
// the heap, so AddressSanitizer sees any access past it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "link/frame.h"
#include "link/link_texts.h"
#include "link/reply.h"
#include "link/server_history.h"

namespace {

constexpr std::size_t kMessageSize = 256;
constexpr std::size_t kFirmwareIdSize = 72;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The input arriving in pieces whose sizes the input itself picks.
std::size_t ReceiveInPieces(const uint8_t* data, std::size_t size, uint8_t* area) {
    int received = 0;
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t piece = 1 + data[offset] % 97;
        const int room = ReceiveRoom(received, kReceiveAreaSize);
        const std::size_t take = std::min({piece, size - offset, static_cast<std::size_t>(room)});
        if (take == 0) {
            break; // the area is full: the rest stays unread
        }
        std::memcpy(area + received, data + offset, take);
        received += static_cast<int>(take);
        offset += take;
    }
    Require(received >= 0 && static_cast<std::size_t>(received) <= kReceiveAreaSize);
    return static_cast<std::size_t>(received);
}

void CheckReply(const uint8_t* data, std::size_t size) {
    auto area = std::make_unique<uint8_t[]>(kReceiveAreaSize);
    const std::size_t received = ReceiveInPieces(data, size, area.get());
    if (received < kHeaderSize || !HeaderValid(area.get())) {
        return;
    }
    const ReplyFields fields = ReplyFieldsFromHeader(area.get());
    Require(area[0] == kFrameStartByte);
    if (PayloadFitsReceiveArea(fields.length)) {
        PayloadValid(area.get(), kReceiveAreaSize, fields);
    } else {
        Require(!PayloadValid(area.get(), kReceiveAreaSize, fields) || fields.length == 0);
    }

    auto message = std::make_unique<char[]>(kMessageSize);
    auto firmware = std::make_unique<char[]>(kFirmwareIdSize);
    const std::size_t m =
        CopyReplyText(area.get(), kReceiveAreaSize, fields.length, message.get(), kMessageSize);
    const std::size_t f =
        CopyReplyText(area.get(), kReceiveAreaSize, fields.length, firmware.get(), kFirmwareIdSize);
    Require(m < kMessageSize && message[m] == '\0' && std::strlen(message.get()) == m);
    Require(f < kFirmwareIdSize && firmware[f] == '\0' && std::strlen(firmware.get()) == f);
    Require(f <= m && std::memcmp(message.get(), firmware.get(), f) == 0);

    auto words = std::make_unique<uint16_t[]>(kStagingWordCount);
    const std::size_t n =
        CopyReplyWords(area.get(), kReceiveAreaSize, fields.length, words.get(), kStagingWordCount);
    Require(n <= fields.length / 2u && n <= kReceivePayloadMax / 2);
}

void CheckBuiltFrame(const uint8_t* data, std::size_t size) {
    if (size < 7) {
        return;
    }
    const uint8_t order = data[0];
    const auto wordCount = static_cast<uint16_t>(data[1] | (data[2] << 8));
    const auto argument = static_cast<uint16_t>(data[3] | (data[4] << 8));
    const auto byteLength = static_cast<uint16_t>(data[5] | (data[6] << 8));
    auto staging = std::make_unique<uint16_t[]>(kStagingWordCount);
    for (std::size_t i = 0; i < kStagingWordCount; ++i) {
        staging[i] = static_cast<uint16_t>(i * 31 + data[i % size]);
    }
    auto frame = std::make_unique<uint8_t[]>(kTransmitAreaSize);
    BuildFrameInto(frame.get(), kTransmitAreaSize, order, staging.get(), kStagingWordCount,
                   wordCount, argument, byteLength);
    Require(HeaderValid(frame.get()));
    const ReplyFields fields = ReplyFieldsFromHeader(frame.get());
    Require(fields.order == order && fields.argument == argument);
    Require(fields.length <= kTransmitAreaSize - kHeaderSize);
    Require(PayloadValid(frame.get(), kTransmitAreaSize, fields));
}

void CheckPageRules(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PortNumberFromText(text);
    std::vector<std::string> history;
    for (std::size_t start = 0; start < size; start += 3) {
        CommitToServerHistory(history, std::string(text.substr(start, 2)));
        Require(history.size() <= static_cast<std::size_t>(kServerHistoryMax));
        Require(history.front() == text.substr(start, 2));
    }
    Require(std::set<std::string>(history.begin(), history.end()).size() == history.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CheckReply(data, size);
    // The same bytes with a start byte and a header checksum that hold, so that every input
    // also reaches the handling of the reply's fields and payload.
    if (size >= kHeaderSize) {
        std::vector<uint8_t> repaired(data, data + size);
        repaired[0] = kFrameStartByte;
        repaired[7] = Crc8(repaired.data(), 0, kHeaderSize - 1);
        CheckReply(repaired.data(), repaired.size());
    }
    CheckBuiltFrame(data, size);
    CheckPageRules(data, std::min<std::size_t>(size, 64));
    return 0;
}
