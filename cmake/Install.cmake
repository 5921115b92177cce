# What `cmake --install` puts below the prefix: the game and the simulator, the shipped data
# with the sound bank made at build time (tools/sfxsynth installs that), the desktop entry, the
# icons, the AppStream metadata. scripts/package adds the Debian files around it.
install(TARGETS kartrush kartrush-sim RUNTIME DESTINATION "${KR_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/Data" DESTINATION "${KR_INSTALL_DATADIR}")

set(KR_PACKAGING "${PROJECT_SOURCE_DIR}/packaging")
install(FILES "${KR_PACKAGING}/kartrush.desktop" DESTINATION share/applications)
install(FILES "${KR_PACKAGING}/kartrush.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${KR_PACKAGING}/icons/kartrush.svg" DESTINATION share/icons/hicolor/scalable/apps)
file(GLOB KR_ICON_PNGS "${KR_PACKAGING}/icons/kartrush-*.png")
foreach(png IN LISTS KR_ICON_PNGS)
  string(REGEX MATCH "kartrush-([0-9]+)\\.png$" _ "${png}")
  set(size "${CMAKE_MATCH_1}")
  install(FILES "${png}" DESTINATION "share/icons/hicolor/${size}x${size}/apps" RENAME kartrush.png)
endforeach()
