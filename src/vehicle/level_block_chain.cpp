/*
 * Registers the chain list under its field name.
 */
#include "vehicle/level_block_chain.h"

void LevelBlockChain::Describe(Fields<LevelBlockChain>& f) { f("blockChain", &LevelBlockChain::blockChain); }
