# The server benchmark talks the wire format and starts ravik-server beside it.
target_link_libraries(ravik-bench PRIVATE engine_net engine_core Threads::Threads)
add_dependencies(ravik-bench ravik-server)
