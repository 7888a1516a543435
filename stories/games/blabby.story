# Dear Blabby: a letter to an advice column, signed by someone in the room.
title: Dear Blabby
colors: light grey on black
setup: colors, width, clear
transition: bell, width, clear
begin prompt: OK, press Enter to see the results...

# The name is typed on the row of the question's second half.
ask: Name of person present
entry prompt: "in the room... "
word: person
ask:
ask:
ask: Give me six verbs...
clear screen: no
words: verb1 verb2 verb3 verb4 verb5 verb6
ask: Give me five nouns...
words: noun1 noun2 noun3 noun4 noun5
ask: Give me three adjectives...
words: adjective1 adjective2 adjective3
ask: Give me 3 numbers (up to 500)...
numbers: number1 number2 number3
ask: Give me two activities...
words: activity1 activity2
unused: activity1
ask: Give me the name of a liquid...
word: liquid
unused: liquid

story:
|
|
{colors: dark grey on green}
{clear screen}
|                Dear Blabby, what can I do? By {person}{|}{""}
|
|
|No one in my family, including my spouse wants to {verb1} me 
|due to my {adjective1} breath, which I seemed to acquire at about 
|{""}{number1} years of age.(I'm {number2} now.) My dentist says I have 
|{""}{adjective2} teeth, and I {verb2} and {verb3} {number3} times per day.
|{""}{noun1} and {noun2} does no good. 
|
|I don't {verb4} and stopped {activity2} {noun3} for a month hoping
|that that may help, but my friends still tell me my breath smells like
|{""}{adjective3} {noun4}, please help.
|
|I feel like if I can't soon {verb5} my {noun5}, I'll just 
|have no choice but to {verb6}.
|
