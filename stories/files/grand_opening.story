# An advertisement for a restaurant that has just opened.
title: Grand Opening
colors: yellow on blue
story colors: white on red

ask: Give me 6 adjectives...
words: adjective1 adjective2 adjective3 adjective4 adjective5 adjective6
ask: Give me 4 foods...
words: food1 food2 food3 food4
ask: Give me 3 plural animals...
words: animal1 animal2 animal3
ask: Give me a liquid...
word: liquid
ask: Give me 2 numbers (1 to 99)...
numbers: number1 number2
ask: Name of person present
ask: in the room...
word: person

story:
|                         GRAND OPENING - COME HUNGRY!

The {adjective1} Spoon is proud to open its doors at last, after {number1}
years of building and one small fire. Our chef, the famous {person}, has
cooked for kings, queens and a great many {animal1}, and is ready to cook for
you.

Start your meal with our {adjective2} soup of {food1}, served warm in a bowl
of {liquid}. Then try the house favourite: {food2} stuffed with {food3},
baked until {adjective3} and laid on a bed of {adjective4} {food4}.

---
Every table has a view of our kitchen, where {animal2} wash the dishes and
{animal3} sing while you eat. Children under {number2} eat free, as long as
they stay {adjective5}.

Come in this week and get a second dessert at no cost. Our desserts are so
{adjective6} that nobody has ever finished one.

|                   The {adjective1} Spoon - we feed everyone, eventually.
