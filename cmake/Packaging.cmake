# `cpack -G DEB` in the build directory makes a Debian package of everything `cmake --install`
# lays out: kaz with its readme, kaz-report, the desktop entry, the icon and the metainfo.
set(KAZ_PACKAGE_CONTACT "KAZ developers" CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME kaz)
set(CPACK_PACKAGE_VENDOR "KAZ developers")
set(CPACK_PACKAGE_CONTACT "${KAZ_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Revised NIOSH Lifting Equation calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "KAZ evaluates the Revised NIOSH Lifting Equation (metric) for up to five manual lifting\n"
    "tasks: multipliers, recommended weight limit, lifting index and composite lifting index,\n"
    "with bar charts and a text report, in Japanese. kaz-report prints the same reports for a\n"
    "saved task file.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from dpkg-shlibdeps; what is only loaded by name is declared here: the
# fonts the windows and the reports are laid out with, and Qt's own Japanese texts for its
# standard dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
