// Compiled as code of each room of src/platform/ but the last, where it must not build: a header of
// the room after it (QS_ROOM_AFTER) is out of its sight.
#include QS_ROOM_AFTER
