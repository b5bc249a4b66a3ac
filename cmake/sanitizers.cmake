if(QRV_SANITIZE)
  string(REPLACE ";" "," _qrv_san "${QRV_SANITIZE}")
  add_compile_options(-fsanitize=${_qrv_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_qrv_san})
  if("thread" IN_LIST QRV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The thread sanitizer does not model a standalone fence (the effect's rate epoch uses
    # one); GCC says so for each use. Kept visible, but not an error under QRV_WERROR.
    add_compile_options(-Wno-error=tsan)
  endif()
endif()
