; SPDX-License-Identifier: MIT
; Included at the end of the installer's main section: the Add/Remove
; Programs entry's size, and NoModify and NoRepair as the DWORDs Windows
; reads (CPack writes them as strings).
!include FileFunc.nsh
!define RODID_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rodid QTX"
WriteRegDWORD SHCTX "${RODID_UNINSTALL_KEY}" "NoModify" 1
WriteRegDWORD SHCTX "${RODID_UNINSTALL_KEY}" "NoRepair" 1
${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
WriteRegDWORD SHCTX "${RODID_UNINSTALL_KEY}" "EstimatedSize" $0
