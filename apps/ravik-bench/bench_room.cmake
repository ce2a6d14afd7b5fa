# The frame benchmark's room: simulated players on a room server in the process.
target_sources(ravik-bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/room_peers.cpp)
target_link_libraries(ravik-bench PRIVATE engine_net server_room engine_render)
