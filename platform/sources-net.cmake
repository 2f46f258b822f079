# TCP client sockets for the remote data client.
target_sources(platform PRIVATE Socket.cpp)
