#pragma once

class PrefStore;

namespace config {

// Run once at start-up, before anything reads the Amazon points. A count kept as an int or
// as text (not as the float it is written as) is converted; a count that is no amount (not
// a number from 0 up to, not including, 2^24, where a float stops holding every whole point)
// is copied as text to "AmazonCountUnreadable", where the first such copy stays for good,
// and the count restarts at 0, so that every later credit lands.
void SalvageAmazonPoints(PrefStore& store);

}  // namespace config
