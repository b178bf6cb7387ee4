/*
 * Keeps decoded audio moving from the Ogg stream to one OpenAL source. Start fills and queues the
 * buffers, then Pump takes back the ones already played, refills them through Fill and queues them
 * again. The gain starts at zero, so nothing is heard until SetGain raises it.
 */
#include "platform/audio/MusicStream.h"

#include <vector>

#include "platform/audio/OggStream.h"

namespace engine {

MusicStream::MusicStream(std::unique_ptr<OggStream> stream, std::string name)
    : _stream(std::move(stream)), _name(std::move(name)) {
  alGenSources(1, &_source);
  alGenBuffers(kBuffers, _buffers.data());
  alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(_source, AL_POSITION, 0.f, 0.f, 0.f);
  alSourcef(_source, AL_GAIN, 0.f);
}

MusicStream::~MusicStream() {
  alSourceStop(_source);
  // OpenAL refuses to delete buffers still attached to a source, so they are detached first.
  alSourcei(_source, AL_BUFFER, 0);
  alDeleteSources(1, &_source);
  alDeleteBuffers(kBuffers, _buffers.data());
}

bool MusicStream::Fill(ALuint buffer) {
  // alBufferData copies the samples, so one scratch array per thread can serve every stream.
  static thread_local std::vector<std::int16_t> samples;
  samples.resize(static_cast<std::size_t>(kFramesPerBuffer) * _stream->channels());
  const int frames = _stream->Read(samples.data(), kFramesPerBuffer);
  if (frames <= 0) return false;
  alBufferData(buffer, _stream->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               frames * _stream->channels() * static_cast<int>(sizeof(std::int16_t)), _stream->rate());
  return true;
}

void MusicStream::Start() {
  for (ALuint buffer : _buffers)
    if (Fill(buffer)) alSourceQueueBuffers(_source, 1, &buffer);
  alSourcePlay(_source);
}

void MusicStream::Pump() {
  // A paused source is not AL_PLAYING either, so the restart below would undo the pause.
  if (_paused) return;
  ALint processed = 0;
  alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(_source, 1, &buffer);
    // A buffer that cannot be filled stays off the queue.
    if (Fill(buffer)) alSourceQueueBuffers(_source, 1, &buffer);
  }
  ALint state = 0;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  ALint queued = 0;
  alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING && queued > 0) alSourcePlay(_source);  // a frame long enough to drain the queue
}

void MusicStream::SetGain(float gain) { alSourcef(_source, AL_GAIN, gain); }

void MusicStream::Pause() {
  _paused = true;
  alSourcePause(_source);
}

void MusicStream::Resume() {
  if (!_paused) return;
  _paused = false;
  alSourcePlay(_source);
}

}  // namespace engine
