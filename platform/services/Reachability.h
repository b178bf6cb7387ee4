#pragma once
// The device's internet reachability as a setting: none, mobile data or a local network. The
// desktop reports a local network unless the command line says --offline; tests set it by hand.
// The frame loop owns it and provides it to the scene; the advertising payloads read it.

namespace engine {

enum class NetworkReachability { None, MobileData, LocalNetwork };

class Reachability {
 public:
  explicit Reachability(NetworkReachability current = NetworkReachability::LocalNetwork)
      : _current(current) {}
  // What the desktop reports for the command line's --offline switch.
  static Reachability FromCommandLine(bool offline);

  NetworkReachability current() const { return _current; }
  void Set(NetworkReachability current) { _current = current; }
  // Any internet at all, mobile data or local network.
  bool IsReachable() const { return _current != NetworkReachability::None; }

 private:
  NetworkReachability _current;
};

}  // namespace engine
