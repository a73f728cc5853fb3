// Compiled as code of a folder kept from seeing another of its own floor, where it must not
// build: a header of that other folder (QS_UNSEEN_HEADER) is out of its sight.
#include QS_UNSEEN_HEADER
