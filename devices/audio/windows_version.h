#pragma once
// Which branch of the audio start applies: Vista and later go through the
// configuration library alone, earlier versions also open the mixer.

// 1 for major above 5, or 5 with minor above 2.
int IsVistaOrLaterVersion(unsigned major, unsigned minor);
// The running system's version, as the system reports it.
int IsVistaOrLater();
