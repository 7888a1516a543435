# Personal Ad from a man in the room.
title: Personal Ad from a man
setup: clear, width
story colors: white on red
transition: colors, width, bell
begin prompt: Press Enter for the fun-part...

ask: Give me a name of a male in the room...
word: person
# The second group goes on below the first, two empty lines between.
ask:
ask:
ask: " Give me 7 adjectives..."
clear screen: no
words: adjective1 adjective2 adjective3 adjective4 adjective5 adjective6 adjective7
unused: adjective5 adjective6 adjective7
ask: " Give me 3 Activities..."
words: activity1 activity2 activity3
ask: " Give me 3 numbers 1 to 500..."
numbers: number1 number2 number3
ask: " Give me 1 verb..."
word: verb
unused: verb
ask: " Give me 3 plural nouns..."
words: pluralnoun1 pluralnoun2 pluralnoun3
unused: pluralnoun3
ask: " Give me 7 singular nouns..."
words: noun1 noun2 noun3 noun4 noun5 noun6 noun7
ask: " Give me two colors..."
words: color1 color2

story:
|
|                 Female Companion Wanted, by {person}{""}
|
|
| UNATTACHED {color1} male, {number1}, {number2} feet 9 inches tall, 
|{""}{number3}-Lbs., seeks {adjective1} thinking {color2} female who is past
|the {noun1} playing stage, has a {adjective2} sense of {noun2} and
|has the {noun3} and {noun4} to devote to a {adjective3} relationship
|should the situation arise. I value {noun5} and good {noun6} above
|all in a relationship, and am looking for a woman who isn't afraid to
|express her {pluralnoun1}, {pluralnoun2} etc. I am an {adjective4} {noun7} lover, 
|enjoy {activity1} and {activity2} under the moonlight.
|
|If this appeals to you, and you enjoy {activity3} with someone you like, 
|please give me a try.
|
|
|
