# Build-time defaults of the deployment settings. Real addresses and keys are
# given at configure time (-DTARSEL_DEFAULT_API_HOST=...) or in tarsel_manage.ini,
# never committed.
set(TARSEL_DEFAULT_API_HTTP_URL "" CACHE STRING "REST base address, plain HTTP")
set(TARSEL_DEFAULT_API_HTTPS_URL "" CACHE STRING "REST base address, HTTPS")
set(TARSEL_DEFAULT_API_HOST "" CACHE STRING "Host of the push link")
set(TARSEL_DEFAULT_WEB_HTTP_URL "" CACHE STRING "Web site base address, plain HTTP")
set(TARSEL_DEFAULT_WEB_HTTPS_URL "" CACHE STRING "Web site base address, HTTPS")
set(TARSEL_DEFAULT_PARTNER_API_URL "" CACHE STRING "Partner web service address (map page)")
set(TARSEL_DEFAULT_REMOTE_SUPPORT_URL "" CACHE STRING "Remote-support page address")
set(TARSEL_DEFAULT_KAKAO_REST_KEY "" CACHE STRING "Kakao local search key")
set(TARSEL_DEFAULT_NAVER_KEY_ID "" CACHE STRING "Naver Cloud key id")
set(TARSEL_DEFAULT_NAVER_KEY "" CACHE STRING "Naver Cloud key")
set(TARSEL_DEFAULT_FIELD_CIPHER_KEY "" CACHE STRING "Key of the personal-field cipher")
set(TARSEL_DEFAULT_CA_FILE "" CACHE STRING "CA bundle for TLS (empty: the system's)")
set(TARSEL_DEFAULT_UPDATE_URL "" CACHE STRING "Update server base address: http://host, no port or path")
set(TARSEL_DEFAULT_UPDATE_PUBLIC_KEY "" CACHE STRING "Ed25519 public key of the releases, Base64 of its 32 bytes")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildConfig.h.in ${PROJECT_BINARY_DIR}/generated/BuildConfig.h @ONLY)
