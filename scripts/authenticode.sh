#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Authenticode for the Windows program, its installer and its uninstaller,
# with Debian's osslsigncode, from the certificate and key named by the
# environment (scripts/release.sh sets it; CPack's hooks call this):
#   RODID_AUTHENTICODE_P12        the PKCS#12 file: certificate and key
#   RODID_AUTHENTICODE_PASSWORD   a file holding its password (never given
#                                 on a command line, where ps shows it)
#   RODID_AUTHENTICODE_TIMESTAMP  an RFC 3161 timestamp server, or empty
#   RODID_AUTHENTICODE_DETACHED   a folder for each signature alone, or empty
#   SOURCE_DATE_EPOCH             the signing time: the same build signed with
#                                 the same key gives the same bytes
# SHA-256 digests throughout.
# Usage: scripts/authenticode.sh check            the key fit to sign code: the
#                                                 password opens it, the
#                                                 certificate is valid now and
#                                                 for code signing; else says
#                                                 which, and exits 1
#        scripts/authenticode.sh sign FILE [NAME]  signs FILE in place; with
#                                                 RODID_AUTHENTICODE_DETACHED,
#                                                 also writes NAME.sig there
#                                                 (NAME: FILE's name)
set -euo pipefail
p12=${RODID_AUTHENTICODE_P12:?no PKCS#12 file (RODID_AUTHENTICODE_P12)}
password=${RODID_AUTHENTICODE_PASSWORD:?no password file (RODID_AUTHENTICODE_PASSWORD)}

case ${1:-} in
  check)
    [ -r "$p12" ] || { echo "authenticode: cannot read the PKCS#12 file $p12" >&2; exit 1; }
    [ -r "$password" ] || { echo "authenticode: cannot read the password file $password" >&2; exit 1; }
    cert=$(openssl pkcs12 -in "$p12" -passin "file:$password" -clcerts -nokeys 2>/dev/null) || {
      echo "authenticode: the password does not open $p12" >&2
      exit 1
    }
    subject=$(openssl x509 -noout -subject <<<"$cert" | sed 's/^subject=//')
    now=$(date +%s)
    start=$(date -d "$(openssl x509 -noout -startdate <<<"$cert" | cut -d= -f2)" +%s)
    end=$(date -d "$(openssl x509 -noout -enddate <<<"$cert" | cut -d= -f2)" +%s)
    if [ "$now" -lt "$start" ]; then
      echo "authenticode: the certificate in $p12 ($subject) is not valid yet" >&2
      exit 1
    fi
    if [ "$now" -ge "$end" ]; then
      echo "authenticode: the certificate in $p12 ($subject) has expired" >&2
      exit 1
    fi
    if ! openssl x509 -noout -ext extendedKeyUsage <<<"$cert" 2>/dev/null | grep -q "Code Signing"; then
      echo "authenticode: the certificate in $p12 ($subject) is not for code signing" >&2
      exit 1
    fi ;;
  sign)
    file=${2:?usage: scripts/authenticode.sh sign FILE [NAME]}
    name=${3:-$(basename "$file")}
    signed=$(mktemp -u "$file.XXXXXX")
    trap 'rm -f "$signed"' EXIT
    osslsigncode sign -pkcs12 "$p12" -readpass "$password" -h sha256 \
      -time "${SOURCE_DATE_EPOCH:?}" ${RODID_AUTHENTICODE_TIMESTAMP:+-ts "$RODID_AUTHENTICODE_TIMESTAMP"} \
      -in "$file" -out "$signed" >/dev/null
    chmod --reference="$file" "$signed"
    mv "$signed" "$file"
    if [ -n "${RODID_AUTHENTICODE_DETACHED:-}" ]; then
      rm -f "$RODID_AUTHENTICODE_DETACHED/$name.sig"
      osslsigncode extract-signature -in "$file" -out "$RODID_AUTHENTICODE_DETACHED/$name.sig" >/dev/null
    fi ;;
  *)
    echo "usage: scripts/authenticode.sh check | sign FILE [NAME]" >&2
    exit 2 ;;
esac
