#pragma once

// ExchangeFrame in two halves, for a loop that works while the reply travels: the order
// goes out with StartExchange, the loop does its own work (nothing that talks to the
// sensor), then FinishExchange waits for the reply and checks it. Together they are exactly
// ExchangeFrame, which every other caller keeps using. Only one exchange is ever in flight:
// FinishExchange must follow each successful StartExchange before the next one.

// Sends byteCount bytes of the transmit area as an exchange does: what an earlier reply
// left on the line is dropped first, the receive area is cleared, and the write's result is
// not evaluated (a failed write shows up as the reply's time-out). 1, or -1 when the server
// had closed the TCP conversation (shown; nothing was sent).
int StartExchange(int byteCount);

// Waits for the reply's header and payload and checks them, with the reply's time-outs
// counted from this call: 1 or -1 as ExchangeFrame (failures shown).
int FinishExchange();

// Work for the loop to do once during the exchange in flight, while the rest of its reply
// travels over a serial line: FinishExchange does it when the reply's header has come and
// its payload has not yet. Right after the order the sensor is still taking the order in;
// once its reply comes, it sends at the line's pace and the work fits into the rest of the
// reply's line time. Not done when the payload is already whole by then (it would hold up
// the next order), when the header fails, or over TCP (the reply comes whole): the exchange
// forgets it when it ends, and the loop hands it over again.
void DoWhileReplyTravels(void (*work)());
