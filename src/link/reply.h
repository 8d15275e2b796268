#pragma once

// Taking a reply apart safely: how much may still be read into the receive area, the text
// of an identification reply, and the payload as 16-bit words. Pure functions over
// caller-given memory; none reads or writes past the sizes it is given.

#include <cstddef>
#include <cstdint>

// Bytes that may still be read into a receive area of areaSize bytes that already holds
// received bytes (0 when it is full, and for a count outside the area).
int ReceiveRoom(int received, std::size_t areaSize);

// Copies the text of a reply into out as a terminated string: the payload bytes (from
// byte 8 of the area, at most payloadLength of them and never past the area) up to the
// first zero byte, cut to outSize - 1 characters. Returns the number of characters copied.
std::size_t CopyReplyText(const uint8_t* area, std::size_t areaSize, std::size_t payloadLength,
                          char* out, std::size_t outSize);

// Copies the payload as little-endian words into dest: payloadLength / 2 words, as far as
// they lie inside the area and fit into destWords. Returns the number of words copied.
std::size_t CopyReplyWords(const uint8_t* area, std::size_t areaSize, std::size_t payloadLength,
                           uint16_t* dest, std::size_t destWords);
