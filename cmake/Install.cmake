include(GNUInstallDirs)
install(TARGETS queharia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GAME_ASSETS_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/queharia/assets)
install(FILES ${GAME_SOURCE_DIR}/packaging/queharia.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
  install(FILES ${GAME_ASSETS_OUT}/icon/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME queharia.png OPTIONAL)
endforeach()
