/*
 * Plays short sounds from preloaded OpenAL buffers and fades music streams over one another. A
 * sound request goes from its catalogue entry to the mixer, which picks a voice, and then to that
 * voice's source. A music request adds a track that Update fades, ducks, pumps and, once another
 * replaces it, drops. Update also advances the clock that times the mixer and the ducking. Without
 * a device _context stays null and _voices empty, so requests to play do nothing.
 */
#include "platform/audio/OpenAlAudio.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/audio/MusicStream.h"
#include "platform/audio/OggClip.h"
#include "platform/audio/OggStream.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 4.f;  // OpenAL Soft clamps higher; WebAudio would too

float Unit(float value) { return std::clamp(value, 0.f, 1.f); }

// Moves `value` toward `target` by at most `step`.
float Approach(float value, float target, float step) {
  // The min and max end the last step on the target: 0.9 toward 1 by 0.3 gives 1, not 1.2.
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

}  // namespace

// Members are built in declaration order, so _catalogue is loaded before _mixer takes its voice
// cap from it.
OpenAlAudio::OpenAlAudio(const std::filesystem::path& assetsRoot)
    : _catalogue(SoundCatalogue::Load(assetsRoot / SoundCatalogue::kFile)),
      _mixer(_catalogue.voices),
      _folder(assetsRoot / "audio") {
  _mixer.SetSounds(_catalogue.sounds);
  if (!OpenDevice()) return;
  // One source per mixer voice, because Play uses the voice number from the mixer as an index
  // here.
  _voices.resize(static_cast<std::size_t>(_mixer.voices()));
  for (Voice& voice : _voices) {
    alGenSources(1, &voice.source);
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.source, AL_POSITION, 0.f, 0.f, 0.f);
  }
  LoadSounds(_folder);
}

OpenAlAudio::~OpenAlAudio() {
  if (!_context) return;
  LogTally();
  // Cleared by hand while the context is still current; left to the member's own destruction, the
  // streams would outlive it.
  _tracks.clear();
  for (Voice& voice : _voices) {
    alSourceStop(voice.source);
    // OpenAL refuses to delete a buffer still attached to a source, so the sources let go before
    // _buffers is emptied.
    alSourcei(voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &voice.source);
  }
  for (ALuint buffer : _buffers)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

bool OpenAlAudio::OpenDevice() {
  _device = alcOpenDevice(nullptr);
  if (!_device) {
    Log::Error("audio: no sound device could be opened; the game plays silent");
    return false;
  }
  _context = alcCreateContext(_device, nullptr);
  if (!_context || !alcMakeContextCurrent(_context)) {
    Log::Errorf("audio: the sound device cannot play (OpenAL error {:#x}); the game plays silent",
                static_cast<unsigned>(alcGetError(_device)));
    // Both handles go back to null because the other methods and the destructor take a non-null
    // _context to mean that audio works.
    if (_context) alcDestroyContext(_context);
    _context = nullptr;
    alcCloseDevice(_device);
    _device = nullptr;
    return false;
  }
  return true;
}

void OpenAlAudio::LoadSounds(const std::filesystem::path& folder) {
  // Both lists run parallel to _catalogue.sounds, so a file that fails keeps its slot and later
  // indices still match.
  _buffers.assign(_catalogue.sounds.size(), 0);
  _seconds.assign(_catalogue.sounds.size(), 0.0);
  for (std::size_t i = 0; i < _catalogue.sounds.size(); ++i) {
    const SoundEntry& listed = _catalogue.sounds[i];
    std::string reason;
    const std::optional<OggClip> clip = OggClip::Load(folder / listed.file, reason);
    if (!clip) {
      Log::Errorf("audio: {}: {}; the sound \"{}\" stays silent", (folder / listed.file).string(), reason, listed.name);
      continue;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // alBufferData copies the samples, so the clip may be freed at the end of this pass. The size
    // is in bytes: 1000 samples of 16 bits make 2000.
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->rate);
    _buffers[i] = buffer;
    _seconds[i] = clip->seconds();
  }
}

void OpenAlAudio::Play(std::string_view sound, float volume, float pitch) {
  if (!_context || _paused || _soundVolume <= 0.f) return;  // sound off: nothing takes a voice
  const SoundEntry* listed = _catalogue.FindSound(sound);
  if (!listed) return;
  // The entry lies inside the sounds vector, so its distance from the start is the index shared
  // with the mixer, _buffers and _seconds.
  const int index = static_cast<int>(listed - _catalogue.sounds.data());
  if (!_buffers[static_cast<std::size_t>(index)]) return;  // its file was missing; said at start
  const AudioMixer::Decision decision = _mixer.Request(index, _seconds[static_cast<std::size_t>(index)], pitch, _now);
  if (decision.outcome != AudioMixer::Outcome::Played) return;
  Voice& voice = _voices[static_cast<std::size_t>(decision.voice)];
  voice.gain = listed->volume * Unit(volume);
  // The source must be stopped first: OpenAL rejects a new buffer on one that is playing or
  // paused.
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(_buffers[static_cast<std::size_t>(index)]));
  alSourcef(voice.source, AL_PITCH, std::clamp(decision.pitch, 1.f / kMaxPitch, kMaxPitch));
  alSourcef(voice.source, AL_GAIN, voice.gain * _soundVolume);
  alSourcePlay(voice.source);
  // Pitch shortens a sound: 2 seconds at pitch 1.25 last 1.6. The max keeps a short ducking sound
  // from cutting a longer duck.
  if (listed->ducksMusic)
    _duckUntil = std::max(_duckUntil, _now + _seconds[static_cast<std::size_t>(index)] / decision.pitch);
}

void OpenAlAudio::PlayMusic(std::string_view name) {
  if (!_context) return;
  if (!_tracks.empty() && !_tracks.back().leaving && _tracks.back().stream->name() == name) return;
  // The old tracks leave whatever follows, so an empty or unlisted name, or a file that does not
  // open, fades to silence.
  for (Track& track : _tracks) track.leaving = true;
  if (name.empty()) return;
  const MusicEntry* listed = _catalogue.FindMusic(name);
  if (!listed) return;
  std::string reason;
  std::unique_ptr<OggStream> stream = OggStream::Open(_folder / listed->file, reason);
  if (!stream) {
    Log::Errorf("audio: {}: {}; the music \"{}\" stays silent", (_folder / listed->file).string(), reason, listed->name);
    return;
  }
  // A track coming back while it still fades out starts over; two of one name never overlap.
  _tracks.erase(std::remove_if(_tracks.begin(), _tracks.end(), [&](const Track& t) { return t.stream->name() == name; }),
                _tracks.end());
  Track track;
  track.stream = std::make_unique<MusicStream>(std::move(stream), listed->name);
  track.level = listed->volume;
  // With no cross-fade and no other track, the music starts at full level; otherwise it starts
  // silent and Update raises it.
  track.fade = _tracks.empty() && _catalogue.crossFade <= 0.f ? 1.f : 0.f;
  _tracks.push_back(std::move(track));
  // Set before Start, so the first samples already have the right level.
  ApplyMusicGains();
  _tracks.back().stream->Start();
  if (_paused) _tracks.back().stream->Pause();
}

void OpenAlAudio::SetSoundVolume(float volume) {
  _soundVolume = Unit(volume);
  // The stored gain leaves out the player's volume, so sounds already playing can be rescaled,
  // even back up from 0.
  for (const Voice& voice : _voices) alSourcef(voice.source, AL_GAIN, voice.gain * _soundVolume);
}

void OpenAlAudio::SetMusicVolume(float volume) {
  _musicVolume = Unit(volume);
  ApplyMusicGains();
}

void OpenAlAudio::Update(float realDeltaTime) {
  // The clock stands still during a pause, so a duck does not run out behind it.
  if (!_context || _paused) return;
  const float dt = std::max(0.f, realDeltaTime);
  _now += dt;
  // A share of the whole fade: 0.15 s of a 1.5 s cross-fade moves it by 0.1. Without a cross-fade,
  // one update completes it.
  const float fadeStep = _catalogue.crossFade > 0.f ? dt / _catalogue.crossFade : 1.f;
  for (Track& track : _tracks) track.fade = Approach(track.fade, track.leaving ? 0.f : 1.f, fadeStep);
  _tracks.erase(std::remove_if(_tracks.begin(), _tracks.end(), [](const Track& t) { return t.leaving && t.fade <= 0.f; }),
                _tracks.end());
  const float duckTarget = _now < _duckUntil ? _catalogue.duckLevel : 1.f;
  // Scaled so the full way takes duckFade seconds: with duckLevel 0.35, duckFade 0.25 and dt 0.05
  // the step is 0.13, and five steps cover the 0.65.
  _duck = Approach(_duck, duckTarget, dt * (1.f - _catalogue.duckLevel) / _catalogue.duckFade);
  ApplyMusicGains();
  for (Track& track : _tracks) track.stream->Pump();
}

void OpenAlAudio::ApplyMusicGains() {
  for (Track& track : _tracks) track.stream->SetGain(track.level * track.fade * _duck * _musicVolume);
}

void OpenAlAudio::SetPaused(bool paused) {
  if (!_context || paused == _paused) return;
  _paused = paused;
  for (std::size_t i = 0; i < _voices.size(); ++i) {
    const ALuint source = _voices[i].source;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // The state is checked both ways because alSourcePlay on a finished source would start its
    // sound again.
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  }
  for (Track& track : _tracks) paused ? track.stream->Pause() : track.stream->Resume();
}

void OpenAlAudio::LogTally() const {
  int played = 0, held = 0;
  std::string each;
  const std::vector<AudioMixer::Tally>& tallies = _mixer.tallies();
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    if (tallies[i].played == 0 && tallies[i].held == 0) continue;
    played += tallies[i].played;
    held += tallies[i].held;
    // A sound played 12 times and held back 3 times shows as its name and "12+3".
    each += fmt::format("{}{} {}", each.empty() ? "" : ", ", _catalogue.sounds[i].name, tallies[i].played);
    if (tallies[i].held > 0) each += fmt::format("+{}", tallies[i].held);
  }
  if (played + held == 0) return;
  Log::Infof("audio: {} sounds played, {} held back by cool-downs and the voice cap ({})", played, held, each);
}

}  // namespace engine
