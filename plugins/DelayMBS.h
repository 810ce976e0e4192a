// Tavrolin: waits on the calling thread.
#pragma once

// Returns after `seconds` seconds.
void DelayMBS(double seconds);
