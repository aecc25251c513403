# The screens of tests/screens/ and how long each runs: one entry per input
# script, for the screenshot checks (cli.cmake) and the node build's
# summaries (node.cmake).
# screen | frames | further options
set(screens
    "terms|30|"
    "menu|90|"
    "track_select|110|"
    "countdown|150|"
    "run|3000|--autoplay"
    "crash|760|"
    "settings|110|"
    "credits|170|")
