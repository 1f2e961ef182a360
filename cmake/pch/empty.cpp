// Builds the shared precompiled header (see cmake/Rooms.cmake); nothing of its own.
