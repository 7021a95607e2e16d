// A digest of everything a frame can change: the shell's screen and variables and the whole play
// world, frame counter included. The real game reports it after every frame and tirpa-trace prints
// it, so a replay of a real session on the headless platform can say whether it ran the same.
//
// The same state gives the same digest on every system the game builds for: each field is hashed
// as its fixed-width value in little-endian order (a real number by its bit pattern), and the
// fields are found through the records' visitFields, so a field added to a record is digested too.
#pragma once

#include <cstdint>
#include <string>

struct Game;

std::uint64_t stateDigest(const Game& game);
// The digest as 16 lower-case hex digits, as the report and the trace print it.
std::string stateDigestHex(const Game& game);
