#pragma once

// Frames the sensor sends without being asked (after ORD_TRIG_RECORD 1): nothing is sent,
// the next frame is awaited for as long as the caller's flag stays set. Over TCP several
// frames can come in one read and a frame can be split across two reads, so the bytes that
// came after the frame in hand are kept at the front of the receive area for the next one.
// The serial port keeps unread bytes in its own queue.

#include <cstddef>
#include <cstdint>

// The message of a serial line error while unasked frames are awaited.
inline constexpr const char* kTextLineError = "TIMEOUT! \nCOMMUNICATION ERROR! \nCHECK POWER "
                                              "SUPPLY AND COM SETTINGS. \nTRY TO CONNECT AGAIN!";

// Pure: drops the first frameSize bytes of the received bytes in area and moves the rest to
// its front. Returns the bytes left (0 when the frame took all, or more than there was).
std::size_t DropFrontFrame(uint8_t* area, std::size_t areaSize, std::size_t received,
                           std::size_t frameSize);

// Drops the last frame (the reply of the exchange that started the unasked frames, or the
// last unasked frame: header and payload) from the front of the TCP receive area and keeps
// what came after it. Nothing to do on the serial line.
void KeepBytesAfterFrame();

// ORD_TRIG_RECORD as an exchange: on 1 the sensor starts sending a frame at each trigger,
// on 0 it stops. 1 or -1 as ExchangeOrder: a status reply, whatever its code, is a refusal
// (shown), so no frames are awaited after it.
int SendTrigRecord(uint16_t on);

// ORD_TRIG_RECORD 0 after a start that failed (shown): sent without flushing, as frames may
// be streaming, and then its reply and whatever frames were still on their way are dropped
// unseen, so that neither they nor a second message follow the first.
void StopTriggerFramesQuietly();

// Waits without sending until the next frame's 8 header bytes are in, checks the header
// and reads and checks its payload. 1 with the frame at the front of the receive area and
// the reply fields taken from it; 0 when keepWaiting went to 0 first; -1 on a failure that
// has been shown (serial line error, bad header or data, payload time-out, connection gone,
// or no header by `deadline`, a Timer() time; 0 waits without a time limit).
int ReceiveUnaskedFrame(const uint16_t& keepWaiting, double deadline = 0.0);

// True when frames come faster than they are taken: over TCP the connection's receive
// backlog is at its limit (platform/tcp.h), and the sensor is being held back. Never on the
// serial line.
bool ReceiveBacklogFull();

// Sends byteCount bytes of the transmit area while unasked frames may still be on their
// way, keeping every byte received (an exchange would discard them): the frames sent
// before the sensor read the order, and then its reply, are taken with
// ReceiveUnaskedFrame. A failed write shows up as a time-out of that wait.
void SendKeepingInput(int byteCount);
