# SPDX-License-Identifier: MIT
# Sourced by the tests that sign: keys made for the test alone, in a folder
# of the test's own, gone with it; never a real one.
#
# throwaway_authenticode DIR: in DIR, root.pem, a root certificate; and
#   signer.p12, a code-signing certificate it issued, valid for a month,
#   with its key; expired.p12, one that has expired; tls.p12, one for TLS
#   servers, not for code. Each opens with the password in DIR/password.
throwaway_authenticode() {
  local dir=$1 name ext days dates
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/root.key" -out "$dir/root.pem" \
    -days 30 -subj "/CN=Rodid QTX throwaway root" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" 2>/dev/null
  printf 'throwaway password' >"$dir/password"
  for name in signer:codeSigning:30 expired:codeSigning:-1 tls:serverAuth:30; do
    IFS=: read -r name ext days <<<"$name"
    openssl req -newkey rsa:2048 -nodes -keyout "$dir/$name.key" -out "$dir/$name.csr" \
      -subj "/CN=Rodid QTX throwaway $name" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' \
      "$ext" >"$dir/$name.ext"
    # An expired one: its dates given where OpenSSL takes them (3.4 on),
    # else a validity ending before it begins.
    dates=(-days "$days")
    if [ "$days" -lt 0 ] && openssl x509 -help 2>&1 | grep -q -- -not_after; then
      dates=(-not_before 20200101000000Z -not_after 20200201000000Z)
    fi
    openssl x509 -req -in "$dir/$name.csr" -CA "$dir/root.pem" -CAkey "$dir/root.key" \
      -CAcreateserial -out "$dir/$name.pem" "${dates[@]}" -extfile "$dir/$name.ext" 2>/dev/null
    openssl pkcs12 -export -in "$dir/$name.pem" -inkey "$dir/$name.key" -certfile "$dir/root.pem" \
      -out "$dir/$name.p12" -passout "file:$dir/password"
  done
}

# throwaway_gpg DIR: a keyring in DIR (exported as GNUPGHOME) with two
#   signing keys without passphrases; their fingerprints in $gpg_key and
#   $gpg_other.
throwaway_gpg() {
  export GNUPGHOME=$1
  chmod 700 "$GNUPGHOME"
  local who
  for who in "Rodid QTX throwaway" "Somebody else"; do
    gpg --batch --quiet --passphrase '' --quick-gen-key "$who <throwaway@example.org>" \
      ed25519 sign 1m 2>/dev/null
  done
  gpg_key=$(gpg --batch --with-colons --list-secret-keys "Rodid QTX throwaway" 2>/dev/null | awk -F: '$1 == "fpr" {print $10; exit}')
  gpg_other=$(gpg --batch --with-colons --list-secret-keys "Somebody else" 2>/dev/null | awk -F: '$1 == "fpr" {print $10; exit}')
}
