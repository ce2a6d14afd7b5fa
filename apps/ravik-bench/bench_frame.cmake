target_link_libraries(ravik-bench PRIVATE scenes_host scenes_yard)
