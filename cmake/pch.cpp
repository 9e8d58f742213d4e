// Only the holder of the precompiled headers: nothing of its own to compile.
