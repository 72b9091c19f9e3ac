// Reading keys as KeyCodes.
#pragma once
#include <bitset>
#include <initializer_list>

#include "common/text/key_codes.h"

namespace morv {

// Waits for a key, calling the idle routine while none is waiting; key click
// when on. Sets Kit().last_key.
int ReadKey();
// Waits for a key without the idle routine or the click.
int ReadKeyDirect();
// A key has been typed and waits to be read.
bool KeyPressed();
// For a wait that only Esc may end: takes the keys typed so far, without
// waiting, up to an Esc; true when one came (it is used up). The keys before
// it are the user's next commands, typed ahead: the reads after the wait
// get them, in order.
bool EscTypedAhead();

using KeySet = std::bitset<256>;
KeySet Keys(std::initializer_list<int> keys);

// Reads keys, upper-cased, until one is in the set (typed characters never
// are); with echo, writes it and a line end at the cursor.
int ReadKeyFrom(const KeySet& set, bool echo);

// Letters a-z to upper case, other codes unchanged.
int UpperKey(int key);

// Forgets the keys typed ahead (part of ResetToolkit).
void ResetKeyboard();

}  // namespace morv
