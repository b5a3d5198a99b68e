# The icons the app draws, by their bootstrap-icons name. Only these are
# embedded; to use another icon, add its name here (the file must exist in
# /usr/share/bootstrap-icons/svg/) and write LmIcon { name: "<name>" }.
set(LUMORA_ICON_NAMES
  # navigation
  house people plus-lg clock briefcase receipt wallet2 grid cash
  file-earmark-text geo-alt sliders shield robot clock-history bell
  # controls
  chevron-left chevron-right chevron-down chevron-up eye eye-slash search
  x-lg check-lg three-dots arrow-left arrow-clockwise funnel list
  # states and tones
  check-circle-fill exclamation-triangle-fill exclamation-circle-fill
  info-circle-fill x-circle-fill wifi-off lock slash-circle hourglass-split
  inbox shield-lock
  # records and actions
  person person-plus person-circle person-badge calendar3 calendar-event
  camera image download upload pencil trash box-arrow-right gear moon sun
  building telephone phone envelope key printer file-earmark-pdf filetype-csv
  arrow-up-right arrow-down-left
  # the operators' console
  speedometer2 activity megaphone hdd-stack pause-circle exclamation-octagon
  credit-card exclamation-triangle person-x circle-half keyboard
  box-arrow-up-right display database broadcast
  dash-lg arrow-up arrow-down arrow-right pin-angle pin-angle-fill play-circle tag
  clipboard laptop question-circle send shield-check person-lock
)
set(LUMORA_ICON_DIR "/usr/share/bootstrap-icons/svg" CACHE PATH "Where the bootstrap-icons SVG files are installed")
