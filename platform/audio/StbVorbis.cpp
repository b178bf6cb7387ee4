// stb_vorbis's implementation (libstb-dev), compiled once; OggClip and OggStream use its header.
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
