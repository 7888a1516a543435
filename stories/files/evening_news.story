# The news report of a small town on a quiet evening.
title: The Evening News
colors: light cyan on black
story colors: light green on black

ask: Give me 5 adjectives...
words: adjective1 adjective2 adjective3 adjective4 adjective5
ask: Give me 4 nouns...
words: noun1 noun2 noun3 noun4
ask: Give me 2 verbs ending in -ing...
words: verb1 verb2
ask: Give me a vegetable...
word: vegetable
ask: Give me a colour...
word: colour
ask: Give me 3 numbers...
numbers: number1 number2 number3
ask: Name of person present
ask: in the room...
word: person

story:
|THE EVENING NEWS

Good evening. Our top story tonight: a {adjective1} {noun1} was seen
{verb1} down the main street of our town shortly after lunch. Witnesses say
it was {colour} and about {number1} feet tall.

The mayor, {person}, told reporters that there was no cause for alarm,
then hid under the town hall's {adjective2} {noun2} for the rest of the day.

In other news, the yearly {vegetable} contest was won by a {adjective3}
entry weighing {number2} pounds. The judges were {verb2} with joy.

Now the weather. Tomorrow will be {adjective4}, with a chance of {noun3}
in the morning and falling {noun4} after dark. Take a {adjective5} umbrella.

That is the news for tonight, and it happened {number3} times.
