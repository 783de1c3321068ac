# The Debian package, made by CPack from the install rules: `cpack -G DEB` in
# a build tree (scripts/package does it in build/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZOLT_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline mail reader for FidoNet points")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ZOLT is a full-screen text-mode mail reader for a point of a FidoNet\n\
technology network. It reads and writes echomail in a Hudson message base\n\
and netmail in a folder of FTS-0001 *.msg files, and finds recipients by\n\
name in a compiled nodelist. The package holds the reader zolt, the\n\
nodelist compiler zoltnc, zoltmail, the point's mail processor, which\n\
tosses packets and ARCmail bundles into the base and the netmail folder,\n\
zoltinst, which sets up a point (the reader's configuration, the mail\n\
processor's and binkd's, the base and the folders), and zoltbase, a tool\n\
that makes a Hudson base and posts messages into it.")
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies (libncursesw6, the C++ runtime) come from the binaries;
# zoltinst offers sensible-editor as the editor, which sensible-utils has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "sensible-utils")
# The reader starts an editor for every message written; a minimal system may
# have none, so one is pulled in unless the user already has an editor.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "nano | editor")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
include(CPack)
