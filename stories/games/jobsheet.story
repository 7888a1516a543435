# HELP WANTED: a large company seeks an individual.
title: " HELP WANTED"
title lines: 3
setup: clear, width
# Background 8 shows as black: the story is cyan on black.
story colors: cyan on 8
transition: clear, width, bell, colors
begin prompt: Press Enter when ready for the story...

ask: Please give me 11 adjectives...
words: adjective1 adjective2 adjective3 adjective4 adjective5 adjective6
words: adjective7 adjective8 adjective9 adjective10 adjective11
ask: Give me 6 nouns...
words: noun1 noun2 noun3 noun4 noun5 noun6
ask: Give me one plural noun...
word: pluralnoun
ask: Give me 2 activities...
words: activity1 activity2
ask: Give me 1 number (1 to 500)...
number: number
ask: Give me one body-part name (plural)...
word: bodyparts
ask: Give me four verbs...
words: verb1 verb2 verb3 verb4

story:
|Large Company seeks {adjective1} individual with {number} years {activity1} experience.
|
|
|We are looking for a {adjective2}, {adjective3} person who is not afraid to {verb1} on
|their own without supervision. Candidate must be extremely {adjective4}, and
|be ready to {verb2} when {noun1} requires.
|
|You don't have to be a {noun2}, with {adjective5} {noun3} to qualify, but some
|experience with {activity2} could be very helpful. Our image requires that
|you be a {adjective6} person, and on the job you will not be able to 
|{""}{verb3} or {verb4}, and you must have {adjective10} {bodyparts}.
|
|So if you are seeking a {adjective7} position with a {adjective8} company, and would
|like to reap the benefits of {adjective9} {pluralnoun}, this may be the position
|for you. Applicants will be required to take a {noun4} test, and will
|have to prove themselves {noun5}-free.
|
|This company is an {adjective11} {noun6} employer.
|
